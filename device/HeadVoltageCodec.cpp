/*
 * Converts tenths of a volt to a frame byte and back by arithmetic alone, keeping no state; the
 * two directions undo each other while the voltage lies in the window given to the decoder.
 */
#include "device/HeadVoltageCodec.h"

namespace {

constexpr int kByteValues = 256;

}  // namespace

bool HeadVoltageCodec::PairHeadType(std::string_view m) {
    static constexpr std::string_view kPairTypes[] = {"KM512",     "KM512i",    "KM1024",
                                                      "KM512-2C",  "KM1024i",   "SG1024-2C",
                                                      "SG1024-1C", "Kyocera-KJ4A"};
    for (std::string_view t : kPairTypes)
        if (m == t) return true;
    return false;
}

bool HeadVoltageCodec::ChannelHasFrame(HeadKind head, int channel) {
    return head != HeadKind::RicohGen5 || channel % 2 != 0;
}

VoltageWindow HeadVoltageCodec::Window(HeadKind head, int minVolts, int maxVolts) {
    if (head != HeadKind::Kyocera) return {0, kByteValues - 1};
    const int low = maxVolts > minVolts && minVolts >= 0 ? minVolts * 10 : kBoardKyoceraLow;
    return {low, low + kByteValues - 1};
}

int HeadVoltageCodec::EncodeByte(HeadKind head, int tenths) {
    const int offset = head == HeadKind::Kyocera ? kKyoceraOffset : 0;
    return (tenths + offset) & 0xFF;
}

int HeadVoltageCodec::DecodeByte(HeadKind head, int byte, const VoltageWindow& window) {
    if (head != HeadKind::Kyocera) return byte;
    // The second wrap is needed because % keeps a negative sign. With low 240, 250 tenths goes out
    // as 266 & 0xFF = 10; coming back, 10 - 16 - 240 = -246 wraps to 10, giving 250.
    const int tenths = byte - kKyoceraOffset - window.low;
    return window.low + ((tenths % kByteValues) + kByteValues) % kByteValues;
}
