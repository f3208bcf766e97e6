#pragma once

// The families the sweeps print every pattern class of, each with its
// factory's name and its factory that draws dry (DryFactory.h), and the
// sample models the sweeps print on or grow: one order, so that a sweep's
// seeded walk of a family is the same in every sweep that seeds by it.

#include <memory>

#include "DryFactory.h"
#include "testprint/CEightColorTestFactrory.h"
#include "testprint/CFourWhiteTestFactroty.h"
#include "testprint/CKM1024TestFactroty.h"
#include "testprint/CKonicaTestFactroty.h"
#include "testprint/CKtTestFactrory.h"
#include "testprint/CPolarisTestFactory.h"
#include "testprint/CRowCrossTestFactrory.h"
#include "testprint/CTwoBitTestFactroty.h"
#include "testprint/CVerOffsetTestFactroty.h"
#include "testprint/CWCVTestFactroty.h"
#include "testprint/CxWhiteHeadHoriArray.h"

namespace swept {

struct Family {
    const char* name;
    const char* factory;  // as the factory registry knows it
    std::unique_ptr<CTestFactroryBase> (*make)(DryLook);
};

inline const Family kFamilies[] = {
    {"Kt", "CKtTestFactrory", &MakeDry<CKtTestFactrory>},
    {"FourWhite", "CFourWhiteTestFactroty", &MakeDry<CFourWhiteTestFactroty>},
    {"VerOffset", "CVerOffsetTestFactroty", &MakeDry<CVerOffsetTestFactroty>},
    {"xWhite", "CxWhiteHeadHoriArray", &MakeDry<CxWhiteHeadHoriArray>},
    {"KM1024", "CKM1024TestFactroty", &MakeDry<CKM1024TestFactroty>},
    {"Polaris", "CPolarisTestFactory", &MakeDry<CPolarisTestFactory>},
    {"EightColor", "CEightColorTestFactrory", &MakeDry<CEightColorTestFactrory>},
    {"TwoBit", "CTwoBitTestFactroty", &MakeDry<CTwoBitTestFactroty>},
    {"RowCross", "CRowCrossTestFactrory", &MakeDry<CRowCrossTestFactrory>},
    {"WCV", "CWCVTestFactroty", &MakeDry<CWCVTestFactroty>},
    {"Konica", "CKonicaTestFactroty", &MakeDry<CKonicaTestFactroty>},
};

inline constexpr const char* kSampleModels[] = {
    "KM1024i_6C2W_VerOffset.ini",
    "KM1024i_6C2W_WhiteBehind.ini",
    "KM1024i_8C.ini",
    "KM512_UVUSB.ini",
    "KyoceraKJ4A_CMYK.ini",
    "Polaris512_4G_CMYK.ini",
    "Polaris512_CMYK4G.ini",
    "Polaris512_CMYKW.ini",
    "Polaris512_V4_CMYKW.ini",
    "RicohGen5_CMYK2WV.ini",
};

}  // namespace swept
