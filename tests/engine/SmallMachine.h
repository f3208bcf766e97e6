#pragma once

// A small machine for the print engine's tests and benchmarks: one colour,
// one head group of 8 nozzles without blank slots, 32-bit output on one
// card, 100 dpi heads, 0.01 mm pulses, one speed list per resolution.

#include "config/CGlobalParam.h"

inline void SetUpSmallMachine(CGlobalParam& p) {
    p.OutputInterface = "UV_PCIE_V3";
    p.OutputBitWidth = 32;
    p.OutputCardNum = 1;
    p.HeadManufacturer = "KM512";
    p.HeadHoleNo = 8;
    p.PreBlankHoleNo = 0;
    p.PostBlankHoleNo = 0;
    p.MergeBit.clear();
    p.GroupNo = 1;
    p.ColorNo = 1;
    p.PrinterResolution = 100;
    p.RealPrinterResolution = 100.0;
    p.MmPerPulseX = 0.01;
    p.MmPerPulseY = 0.01;
    p.AjustForMmPerPulseY = 0;
    p.HoriPrintResolutionList = {"360", "720"};
    p.TotalSpeedList = {"10,20,30", "40,50"};
    p.TotalSpeedListFor2Bits = {"11,21", "41"};
    p.InvalidateLookupCaches();
}
