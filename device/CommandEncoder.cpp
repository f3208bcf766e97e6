/*
 * Translates a command code and its numbered parameters into board frames, appended to the
 * caller's batch. FindCommandRow supplies the row for the code: a special row goes to an encoder
 * of its own, while a plain row has each used FrameRule built by BuildFrame and addressed by
 * AddFrame. Limits reads the same rows to tell what range a parameter's fields can hold. Nothing
 * is kept between calls; the board settings passed in decide directions, default speeds and head
 * routing.
 */
#include "device/CommandEncoder.h"

#include "device/CommandTable.h"
#include "device/HeadVoltageCodec.h"

#include <algorithm>
#include <cstdint>

namespace {

// Heads count from 0, so 0 to 15 sit on the first unit and 16 is the first head of the next.
constexpr int kMaxHeadOnUnit = 15;
constexpr int kHeadsPerUnit = 16;

// Bundles references for the length of one Encode call; it must not be stored.
struct Context {
    const BoardSettings& settings;
    const CommandRow& row;
    int code;
    const CommandParams& p;
};

// The table counts parameters from 1, the array from 0. An index of 0 would wrap to a huge
// subscript, so rules that read a parameter need an arg of at least 1.
int Param(const CommandParams& p, int index) { return p[static_cast<std::size_t>(index - 1)]; }

int Setting(const BoardSettings& s, int id) {
    switch (id) {
        case kHandSpeedX:
            return s.handSpeedX;
        case kHandSpeedY:
            return s.handSpeedY;
        case kFastSpeedX:
            return s.fastSpeedX;
        default:
            // An id without a case here is sent as 0.
            return 0;
    }
}

// The other of 0 and 1.
int Other(int bit) { return bit == 0 ? 1 : 0; }

// Writes one field and returns the offset for the next, so the order of the rules in a row fixes
// the layout of the frame. None writes nothing and leaves the offset where it was.
int PutParam(DeviceCommandFrame& f, int at, const ParamRule& rule, const Context& c, int head) {
    const BoardSettings& s = c.settings;
    switch (rule.kind) {
        case ParamKind::None:
            return at;
        case ParamKind::Byte:
            return PutByte(f, at, Param(c.p, rule.arg));
        case ParamKind::W16:
            return PutW16(f, at, Param(c.p, rule.arg));
        case ParamKind::W32:
            return PutW32(f, at, Param(c.p, rule.arg));
        case ParamKind::S24:
            return PutS24(f, at, Param(c.p, rule.arg));
        case ParamKind::Const:
            return PutByte(f, at, rule.arg);
        case ParamKind::CodeUp:
            // Lets neighbouring codes share a row: with arg 1, an offset of 2 writes 3. CodeDown
            // counts the other way, so arg 3 with offset 2 writes 1.
            return PutByte(f, at, rule.arg + c.row.Offset(c.code));
        case ParamKind::CodeDown:
            return PutByte(f, at, rule.arg - c.row.Offset(c.code));
        case ParamKind::YHandDir:
            // A setting of 1 keeps the rule's direction bit and any other value flips it, so arg 1
            // goes out as 0.
            return PutByte(f, at, s.yMotorHandMoveDir == 1 ? rule.arg : Other(rule.arg));
        case ParamKind::UHandDir:
            return PutByte(f, at, s.uMotorHandMoveDir == 1 ? rule.arg : Other(rule.arg));
        case ParamKind::YAutoDir: {
            // The two settings cancel out. Reverse printing together with direction 2 gives d = 0,
            // as does neither of them; just one gives 1. A rule with arg 1 then sends the opposite
            // bit.
            const bool exactlyOne = (s.isReversePrint == 1) != (s.yMotorAutoMoveDir == 2);
            const int d = exactlyOne ? 1 : 0;
            return PutByte(f, at, rule.arg == 1 ? Other(d) : d);
        }
        case ParamKind::SpeedOr: {
            const int v = Param(c.p, rule.arg);
            // A negative value, such as the default -1, means not given and takes the stored
            // speed. 0 is a real value and is sent.
            return PutByte(f, at, v < 0 ? Setting(s, rule.arg2) : v);
        }
        case ParamKind::Setting:
            return PutByte(f, at, Setting(s, rule.arg));
        case ParamKind::RasterW16:
            return PutW16(f, at, s.rasterRes);
        case ParamKind::HeadIndex:
            return PutByte(f, at, head);
    }
    return at;
}

DeviceCommandFrame BuildFrame(const FrameRule& rule, const Context& c, uint8_t target, int head) {
    // With a step of 0 every code of the row shares one opcode; otherwise the opcode moves along
    // with the code's offset.
    const auto opcode = static_cast<uint16_t>(rule.opcode + rule.opcodeStep * c.row.Offset(c.code));
    DeviceCommandFrame f = NewFrame(target, opcode);
    // Parameters start at byte 5, behind the header that NewFrame sets up.
    int at = 5;
    for (const ParamRule& param : rule.params) at = PutParam(f, at, param, c, head);
    return f;
}

void AddFrame(const FrameRule& rule, const Context& c, FrameBatch& out) {
    const BoardSettings& s = c.settings;
    // For some rows the caller names the unit in p1, of which only the low 8 bits are kept.
    uint8_t target = rule.target == kTargetFromP1 ? static_cast<uint8_t>(Param(c.p, 1))
                                                  : static_cast<uint8_t>(rule.target);
    switch (rule.delivery) {
        case Delivery::Card0:
            // Only HeadRouted supplies a head number; in the other deliveries a HeadIndex rule
            // would write 0.
            out.Add(BuildFrame(rule, c, target, 0), 0);
            return;
        case Delivery::BothCards:
            out.AddBothCards(BuildFrame(rule, c, target, 0), s.TwoOutputCards());
            return;
        case Delivery::HeadBoards:
            CommandEncoder::AddHeadBoards(s, BuildFrame(rule, c, target, 0), out);
            return;
        case Delivery::HeadRouted: {
            // p1 is the head number over the whole machine. The route replaces the rule's target
            // and also picks the card and the head number within the unit.
            const HeadRoute route = CommandEncoder::RouteHead(s, Param(c.p, 1));
            out.Add(BuildFrame(rule, c, route.target, route.head), route.card);
            return;
        }
    }
}

// ---- rows with rules of their own ------------------------------------------

bool IsAccessoryItem(int item) {
    switch (item) {
        case 1:
        case 2:
        case 32:
        case 33:
        case 34:
        case 35:
            return true;
        default:
            return false;
    }
}

// p1 group, p2 item, p3 value, p4 long value.
void EncodeAccessory(const CommandParams& p, FrameBatch& out) {
    const uint16_t opcode = Opcode(352, 8);
    // The item is tested first, so item 1 of group 4 takes this branch and not the one for group
    // 4, item 6.
    if (IsAccessoryItem(p[1])) {
        DeviceCommandFrame f = NewFrame(kUnitAccessory, opcode);
        // The item goes ahead of the group, the reverse of the parameter order: item in byte 5,
        // group in byte 6, value from byte 7. Group 6 adds its long value from byte 9.
        int at = PutByte(f, 5, p[1]);
        at = PutByte(f, at, p[0]);
        at = PutW16(f, at, p[2]);
        if (p[0] == 6) PutW32(f, at, p[3]);
        out.Add(f, 0);
    } else if (p[0] == 4 && p[1] == 6) {
        DeviceCommandFrame f = NewFrame(kUnitMain, opcode);
        // This layout puts the group first and the value at byte 9, so bytes 7 and 8 stay as
        // NewFrame left them.
        PutByte(f, 5, p[0]);
        PutByte(f, 6, p[1]);
        PutW16(f, 9, p[2]);
        out.Add(f, 0);
    } else {
        // Any other pair still sends a frame, but without parameters, and counts as encoded.
        out.Add(NewFrame(kUnitAccessory, opcode), 0);
    }
}

// p1 frequency, p2 duty; both frames to 0x11 on both cards.
void EncodeFlash(const BoardSettings& s, const CommandParams& p, FrameBatch& out) {
    const int frequency = p[0];
    // Duty has a floor of 10 and no upper bound here.
    const int duty = p[1] < 11 ? 10 : p[1];
    // The same frequency is clamped once for each field width: 300 goes out as 250 in the first
    // frame and 300 in the second, while 5 goes out as 5 and then 10.
    const int f8 = frequency <= 0 ? 1 : frequency >= 251 ? 250 : frequency;
    const int f16 = frequency < 10 ? 10 : frequency > 50000 ? 50000 : frequency;

    DeviceCommandFrame first = NewFrame(kUnitFire, Opcode(1792, 3));
    int at = PutByte(first, 5, 100);
    at = PutByte(first, at, duty);
    PutByte(first, at, f8);
    out.AddBothCards(first, s.TwoOutputCards());

    // The second Opcode argument matches the parameter bytes that follow: 3 for the frame above, 4
    // here because the frequency takes two.
    DeviceCommandFrame second = NewFrame(kUnitFire, Opcode(1792, 4));
    at = PutByte(second, 5, 100);
    at = PutByte(second, at, duty);
    PutW16(second, at, f16);
    out.AddBothCards(second, s.TwoOutputCards());
}

// Ricoh Gen5 heads take voltages on odd channels only: (p1 / 4, (p1 / 2) mod 2).
bool RicohGen5Channel(int p1, int* unit, int* sub) {
    // On refusal unit and sub are left alone. Channel 5 becomes unit 1, sub 0 and channel 7
    // becomes unit 1, sub 1.
    if (!HeadVoltageCodec::ChannelHasFrame(HeadKind::RicohGen5, p1)) return false;
    *unit = p1 / 4;
    *sub = (p1 / 2) % 2;
    return true;
}

// Setting and querying share the addressing. A query uses its own opcode number and leaves out the
// voltage bytes, which also shortens the length given to Opcode.
EncodeResult EncodeHeadVoltage(const BoardSettings& s, const CommandParams& p, bool query,
                               FrameBatch& out) {
    const int number = query ? 1281 : 1280;
    int unit = 0;
    int sub = 0;
    switch (s.head) {
        case HeadKind::RicohGen5:
            if (!RicohGen5Channel(p[0], &unit, &sub)) return EncodeResult::Refused;
            break;
        case HeadKind::RicohGen6:
            // All four channels of a unit count here, so channel 7 is unit 1, sub 3, where Gen5
            // would give sub 1.
            unit = p[0] / 4;
            sub = p[0] % 4;
            break;
        case HeadKind::Kyocera: {
            DeviceCommandFrame f = NewFrame(kUnitHead, Opcode(number, query ? 1 : 3));
            PutByte(f, 5, p[0]);
            if (!query) {
                // Only this head kind has its voltages converted by the codec; the other branches
                // write the caller's values as they come.
                PutByte(f, 6, HeadVoltageCodec::EncodeByte(HeadKind::Kyocera, p[1]));
                PutByte(f, 7, HeadVoltageCodec::EncodeByte(HeadKind::Kyocera, p[2]));
            }
            out.Add(f, 0);
            return EncodeResult::Encoded;
        }
        default: {
            // The remaining kinds address a whole head, so the frame may go to the second unit or
            // to card 1, unlike the branches above, which stay on card 0.
            const HeadRoute route = CommandEncoder::RouteHead(s, p[0]);
            DeviceCommandFrame f = NewFrame(route.target, Opcode(number, query ? 1 : 3));
            PutByte(f, 5, route.head);
            if (!query) {
                PutByte(f, 6, p[1]);
                PutByte(f, 7, p[2]);
            }
            out.Add(f, route.card);
            return EncodeResult::Encoded;
        }
    }
    // Both Ricoh models: unit and sub-channel, and the voltage when setting.
    DeviceCommandFrame f = NewFrame(kUnitHead, Opcode(number, query ? 2 : 3));
    PutByte(f, 5, unit);
    PutByte(f, 6, sub);
    if (!query) PutByte(f, 7, p[1]);
    out.Add(f, 0);
    return EncodeResult::Encoded;
}

// Gives a range only for kinds that write a caller's parameter. For SpeedOr it covers a speed that
// is given; a negative one selects the stored speed instead.
std::optional<ParamLimits> KindLimits(ParamKind kind) {
    switch (kind) {
        case ParamKind::Byte:
        case ParamKind::SpeedOr:
            return ParamLimits{0, 0xFF};
        case ParamKind::W16:
            return ParamLimits{0, 0xFFFF};
        case ParamKind::W32:
            return ParamLimits{INT32_MIN, INT32_MAX};
        case ParamKind::S24:
            return ParamLimits{-0x7FFFFF, 0x7FFFFF};
        default:
            return std::nullopt;
    }
}

// The narrowest field a parameter is written into, over every frame of the row.
std::optional<ParamLimits> RowLimits(const CommandRow& row, int param) {
    std::optional<ParamLimits> limits;
    for (const FrameRule& frame : row.frames) {
        // A target of 0 marks an unused slot, which Encode skips too.
        if (frame.target == 0) continue;
        for (const ParamRule& rule : frame.params) {
            if (rule.arg != param) continue;
            const std::optional<ParamLimits> field = KindLimits(rule.kind);
            // arg may also be a constant or a setting id that happens to equal the parameter
            // number. Those kinds have no limits, so they drop out here.
            if (!field) continue;
            // Ranges are intersected: a parameter written once as Byte and once as W32 ends up
            // with 0 to 255.
            if (!limits)
                limits = field;
            else
                limits = ParamLimits{std::max(limits->min, field->min), std::min(limits->max, field->max)};
        }
    }
    return limits;
}

// The accessory row: p3 in 16 bits, p4 in 32 bits (group 6 only).
std::optional<ParamLimits> AccessoryLimits(int param) {
    switch (param) {
        case 1:
        case 2:
            return ParamLimits{0, 0xFF};
        case 3:
            return ParamLimits{0, 0xFFFF};
        case 4:
            return ParamLimits{INT32_MIN, INT32_MAX};
        default:
            return std::nullopt;
    }
}

}  // namespace

// No value can mean an unknown code, a row with an encoder of its own other than the accessory
// one, or a parameter that no field takes directly, for instance one used only for routing.
std::optional<ParamLimits> CommandEncoder::Limits(int code, int param) {
    const CommandRow* row = FindCommandRow(code);
    if (row == nullptr) return std::nullopt;
    switch (row->special) {
        case Special::Accessory:
            return AccessoryLimits(param);
        case Special::None:
            return RowLimits(*row, param);
        default:
            return std::nullopt;
    }
}

HeadRoute CommandEncoder::RouteHead(const BoardSettings& s, int head) {
    // Also lets negative numbers through unchanged.
    if (head <= kMaxHeadOnUnit) return {kUnitHead, 0, head};
    // A second card takes precedence over a second unit. Head 20 becomes head 4 on card 1, or head
    // 4 on the second unit of card 0, or stays 20 when there is neither.
    if (s.outputCardNum >= 2) return {kUnitHead, 1, head - kHeadsPerUnit};
    if (s.SecondHeadUnit()) return {kUnitSecondHead, 0, head - kHeadsPerUnit};
    return {kUnitHead, 0, head};
}

void CommandEncoder::AddHeadBoards(const BoardSettings& s, DeviceCommandFrame frame,
                                   FrameBatch& out) {
    // Overwrites whatever target the frame was built with; the parameter is taken by value so the
    // caller's frame keeps its own.
    frame[1] = kUnitHead;
    out.Add(frame, 0);
    if (s.SecondHeadUnit()) {
        frame[1] = kUnitSecondHead;
        out.Add(frame, 0);
    }
    if (s.TwoOutputCards()) out.Add(frame, 1);
}

// Appends to out without clearing it, and does not consult Limits: a caller that wants values held
// to their field widths has to ask there first.
EncodeResult CommandEncoder::Encode(const BoardSettings& settings, int code, const CommandParams& p,
                                    FrameBatch& out) {
    const CommandRow* row = FindCommandRow(code);
    if (row == nullptr) return EncodeResult::Unknown;
    switch (row->special) {
        case Special::Accessory:
            EncodeAccessory(p, out);
            return EncodeResult::Encoded;
        case Special::Flash:
            EncodeFlash(settings, p, out);
            return EncodeResult::Encoded;
        case Special::HeadVoltage:
            return EncodeHeadVoltage(settings, p, false, out);
        case Special::HeadVoltageQuery:
            return EncodeHeadVoltage(settings, p, true, out);
        case Special::None:
            break;
    }
    const Context context{settings, *row, code, p};
    for (const FrameRule& frame : row->frames)
        if (frame.target != 0) AddFrame(frame, context, out);
    return EncodeResult::Encoded;
}
