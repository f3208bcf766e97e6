#include "device/CVornDeviceInterface.h"

#include <iterator>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CKtPCIE.h"
#include "device/CKtUSB.h"

namespace {

// The ranges the board object keeps its time-outs in, milliseconds.
struct TimeoutRange {
    int CGlobalParam::*member;
    int low;
    int high;
};

const TimeoutRange kTimeoutRanges[] = {
    {&CGlobalParam::CommandTimeout, 5000, 30000},
    {&CGlobalParam::DataTimeoutUnbidi, 100000, 150000},
    {&CGlobalParam::DataTimeoutBidi, 80000, 120000},
};

}  // namespace

CVornDeviceInterface::CVornDeviceInterface(void* owner) : m_pOwner(owner) {}

CVornDeviceInterface::~CVornDeviceInterface() = default;

CVornDeviceInterface* CVornDeviceInterface::Create(void* owner) {
    if (BoardTypeIs(kBoardUsb) || BoardTypeIs(kBoardUsbV3)) return new CKtUSB(owner);
    if (BoardTypeIs(kBoardPcieV3)) return new CKtPCIE();
    return nullptr;
}

CGlobalParam& CVornDeviceInterface::Param() { return *CGlobalParam::GetInstance(); }

// The status thread asks before every message it reads, while a model switch
// may be refilling the store on the window's thread.
bool CVornDeviceInterface::BoardTypeIs(const char* type) {
    const auto read = StoreLock::Read();
    return Param().OutputInterface == type;
}

void CVornDeviceInterface::ClampBoardTimeouts(int* command, int* dataUnbidi, int* dataBidi) {
    CGlobalParam& param = Param();
    int* out[] = {command, dataUnbidi, dataBidi};
    for (std::size_t i = 0; i < std::size(kTimeoutRanges); ++i) {
        const TimeoutRange& r = kTimeoutRanges[i];
        int& value = param.*r.member;
        if (value < r.low) value = r.low;
        if (value > r.high) value = r.high;
        *out[i] = value;
    }
}
