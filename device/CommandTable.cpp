/*
 * Holds the fixed table from which a command code is turned into frames, put together at compile
 * time by small constexpr builders. The parameter builders make ParamRules, Frame and its short
 * forms collect them into FrameRules, and Row and its short forms wrap those into CommandRows. The
 * order of a rule list is the order of the bytes in the frame, and the top hex digit of an opcode
 * normally equals the number of bytes the list fills. FindCommandRow is the way in and returns the
 * first row that holds a code, so row order matters where codes overlap.
 */
#include "device/CommandTable.h"

namespace {

// ---- builders that keep the rows close to the board's reference -----------

constexpr ParamRule B(int p) { return {ParamKind::Byte, static_cast<int16_t>(p), 0}; }
constexpr ParamRule W16(int p) { return {ParamKind::W16, static_cast<int16_t>(p), 0}; }
// Fills four bytes. With 70000, which is 0x11170, code 3012 gives 0x00 for the axis and then 0x70,
// 0x11, 0x01, 0x00: five bytes in all, matching the leading 5 of opcode 0x5314.
constexpr ParamRule W32(int p) { return {ParamKind::W32, static_cast<int16_t>(p), 0}; }
// Fills three bytes, so the two of code 3663 with its two single bytes make the 8 in opcode
// 0x8585.
constexpr ParamRule S24(int p) { return {ParamKind::S24, static_cast<int16_t>(p), 0}; }
constexpr ParamRule K(int v) { return {ParamKind::Const, static_cast<int16_t>(v), 0}; }
// The code itself supplies the value. The row 3526 to 3529 uses Up(1), so code 3528 gives 1 +
// (3528 - 3526) = 3, the lift axis.
constexpr ParamRule Up(int base) { return {ParamKind::CodeUp, static_cast<int16_t>(base), 0}; }
// The row 3535 to 3536 uses Down(1), so 3535 gives 1 and 3536 gives 0. A base below the row's
// largest offset would turn negative.
constexpr ParamRule Down(int base) { return {ParamKind::CodeDown, static_cast<int16_t>(base), 0}; }
// Codes 3003 and 3004 pass 0 and 1, so their direction bytes stay opposite whichever way the
// setting stands.
constexpr ParamRule YHand(int whenOne) {
    return {ParamKind::YHandDir, static_cast<int16_t>(whenOne), 0};
}
constexpr ParamRule UHand(int whenOne) {
    return {ParamKind::UHandDir, static_cast<int16_t>(whenOne), 0};
}
// Codes 3047 and 3050 pass 0 and 1 and so get opposite bytes. With IsReversePrint 1 and
// YMotorAutoMoveDir 2 both conditions hold, which gives 0 for 3047 and 1 for 3050.
constexpr ParamRule YAuto(int inverted) {
    return {ParamKind::YAutoDir, static_cast<int16_t>(inverted), 0};
}
// Code 3082 with parameters 30 and -1 fills axis 1, the kHandSpeedY setting, 30, and the setting
// again; with 30 and 12 it fills 1, 12, 30, 12.
constexpr ParamRule SpeedOr(int p, SettingId setting) {
    return {ParamKind::SpeedOr, static_cast<int16_t>(p), setting};
}
// The setting sits in arg here but in arg2 for SpeedOr, where arg already holds the parameter
// number.
constexpr ParamRule Set(SettingId setting) { return {ParamKind::Setting, setting, 0}; }
constexpr ParamRule Raster() { return {ParamKind::RasterW16, 0, 0}; }
constexpr ParamRule Head() { return {ParamKind::HeadIndex, 0, 0}; }

// The axis numbers 0 to 4 must stay consecutive in this order, because runs such as 3515 to 3519
// reach them by counting up from the first code.
constexpr ParamRule kAxisXRule = K(0);
constexpr ParamRule kAxisYRule = K(1);
constexpr ParamRule kAxisZRule = K(2);
constexpr ParamRule kAxisLiftRule = K(3);
constexpr ParamRule kAxisRollerRule = K(4);
constexpr ParamRule kAxisTensionRule = K(0xB0);
// Takes the place of the direction byte in the 0x2312 jog frames, so a stop differs from a jog in
// this byte alone.
constexpr ParamRule kStopRule = K(0x80);

// A row with this target can still list B(1), as 269 does; parameter 1 is then both the target and
// the first parameter byte.
constexpr int kP1 = kTargetFromP1;

// The count digit of the opcode is not derived from the list, so both have to be changed together.
// A step is added to the whole opcode and must not carry into that digit.
constexpr FrameRule Frame(int target, uint16_t opcode, Delivery delivery,
                          std::initializer_list<ParamRule> params, int step) {
    FrameRule f;
    f.target = static_cast<int16_t>(target);
    f.opcode = opcode;
    f.opcodeStep = static_cast<uint8_t>(step);
    f.delivery = delivery;
    std::size_t i = 0;
    // Places after the list keep ParamKind::None. There are six; since the table is constexpr, a
    // seventh rule stops the build instead of being written past the end.
    for (const ParamRule& p : params) f.params[i++] = p;
    return f;
}

// Card 0.
constexpr FrameRule F(int target, uint16_t opcode, std::initializer_list<ParamRule> params = {},
                      int step = 0) {
    return Frame(target, opcode, Delivery::Card0, params, step);
}
// Both cards.
constexpr FrameRule FB(int target, uint16_t opcode, int step = 0) {
    // Takes no parameter rules, so it suits opcodes with a count of 0. In row 3556 a step of 1
    // makes code 3557 send 0x0712 + 1 = 0x0713.
    return Frame(target, opcode, Delivery::BothCards, {}, step);
}
// The head boards.
constexpr FrameRule FH(int target, uint16_t opcode, int step = 0) {
    return Frame(target, opcode, Delivery::HeadBoards, {}, step);
}
// Head routed.
constexpr FrameRule FR(uint16_t opcode, std::initializer_list<ParamRule> params) {
    // The destination follows from the head index in parameter 1. The 0x30 only keeps the target
    // from being 0, which would mean no frame.
    return Frame(0x30, opcode, Delivery::HeadRouted, params, 0);
}

// Stride must be at least 1, because Holds divides by it. Codes are cut to 16 bits without a
// warning: 62240 fits, while 65536 would become 0.
constexpr CommandRow Row(int first, int last, int stride, int alias, const char* name,
                         Special special, std::initializer_list<FrameRule> frames) {
    CommandRow row{static_cast<uint16_t>(first),
                   static_cast<uint16_t>(last),
                   static_cast<uint16_t>(stride),
                   static_cast<uint16_t>(alias),
                   name,
                   special,
                   {}};
    // Frames after the list keep target 0 and so count as absent. A fourth frame would fail to
    // compile.
    std::size_t i = 0;
    for (const FrameRule& f : frames) row.frames[i++] = f;
    return row;
}

// One code.
constexpr CommandRow R(int code, const char* name, std::initializer_list<FrameRule> frames) {
    return Row(code, code, 1, 0, name, Special::None, frames);
}
// A run of codes.
constexpr CommandRow Run(int first, int last, const char* name,
                         std::initializer_list<FrameRule> frames, int stride = 1) {
    // Steps count codes, not places in the run. The row 3578 to 3582 with stride 2 holds 3578,
    // 3580 and 3582, and its opcodes are 0x0750, 0x0752 and 0x0754; 3579 finds no row here.
    return Row(first, last, stride, 0, name, Special::None, frames);
}
// A code and its second code.
constexpr CommandRow A(int code, int alias, const char* name,
                       std::initializer_list<FrameRule> frames) {
    // Both codes have offset 0 and therefore give identical frames.
    return Row(code, code, 1, alias, name, Special::None, frames);
}
// Codes encoded by their own rules.
constexpr CommandRow S(int code, int alias, const char* name, Special special) {
    // The row has no frames of its own; it makes the code known and names the special rule that
    // builds them.
    return Row(code, code, 1, alias, name, special, {});
}

// ---- the table -------------------------------------------------------------

constexpr CommandRow kCommandTable[] = {
    R(266, "", {F(0x30, 0x110A, {B(1)})}),
    R(267, "", {F(0x10, 0x110B, {B(1)})}),
    R(269, "CMD_QUERY_INPUTS", {F(kP1, 0x310D, {B(1), B(2), B(3)})}),
    R(273, "", {F(kP1, 0x5111, {B(1), W32(2)})}),
    R(277, "", {F(kP1, 0x0115, {B(1)})}),  // count 0 with byte 5 filled, as the board wants
    S(352, 0, "CMD_ACCESSORY_PARAM", Special::Accessory),
    R(353, "CMD_PRESS_ROLLER", {F(0x70, 0x2161, {B(1), B(2)})}),
    R(836, "", {F(0x20, 0x2344, {Raster()})}),
    A(837, 3222, "CMD_READ_MOTOR_COUNTER", {F(0x11, 0x0345)}),
    R(839, "", {F(0x11, 0x4347, {W32(1)})}),
    R(899, "CMD_SET_DUAL_ORIGIN", {F(0x20, 0x1383, {B(1)}), F(0x70, 0x1383, {B(1)})}),
    R(900, "", {F(0x20, 0x1384, {B(1)}), F(0x70, 0x1384, {B(1)})}),
    R(1360, "CMD_INK_PARAM_WRITE", {F(0x40, 0x3550, {B(1), W16(2)})}),
    R(1361, "CMD_INK_PARAM_READ", {F(0x40, 0x3551, {B(1)})}),
    R(1374, "CMD_INK_CLEAR_ERROR", {F(0x40, 0x555E, {B(1), B(2), B(3), K(0), K(0)})}),
    R(1913, "", {F(0x20, 0x0779)}),
    R(2990, "", {F(kP1, 0x0100)}),
    R(3000, "CMD_RESET_BOARD", {F(0x20, 0x0100)}),
    R(3001, "CMD_PAUSE_PRINT", {F(0x20, 0x0396)}),
    R(3002, "", {FB(0x11, 0x0713), F(0x20, 0x0391)}),
    R(3003, "CMD_Y_JOG_UP", {F(0x20, 0x2312, {kAxisYRule, YHand(0)})}),
    R(3004, "CMD_Y_JOG_DOWN", {F(0x20, 0x2312, {kAxisYRule, YHand(1)})}),
    Run(3005, 3006, "", {F(0x20, 0x2312, {kAxisXRule, Up(0)})}),
    A(3007, 3530, "", {F(0x20, 0x2312, {kAxisXRule, kStopRule})}),
    A(3008, 3554, "CMD_FLASH_START", {F(0x20, 0x0710)}),
    A(3011, 3500, "CMD_GET_X_POSITION", {F(0x20, 0x1300, {kAxisXRule})}),
    R(3012, "CMD_MOVE_X_TO", {F(0x20, 0x5314, {kAxisXRule, W32(1)})}),
    R(3013, "", {FB(0x11, 0x0390), F(0x20, 0x0390), FH(0x30, 0x0390)}),
    R(3016, "CMD_CONTINUE_PRINT", {FB(0x11, 0x0713), F(0x20, 0x0398)}),
    A(3017, 3558, "CMD_FLASH_STOP", {FB(0x11, 0x0713), FH(0x30, 0x0713), F(0x20, 0x0714)}),
    R(3018, "CMD_END_PRINT", {F(0x20, 0x0392)}),
    R(3047, "", {F(0x20, 0x6313, {kAxisYRule, YAuto(0), W32(1)})}),
    S(3048, 3553, "CMD_SET_FLASH", Special::Flash),
    R(3050, "CMD_MOVE_Y_BY", {F(0x20, 0x6313, {kAxisYRule, YAuto(1), W32(1)})}),
    R(3051, "", {F(0x11, 0x1381, {B(1)})}),
    Run(3053, 3054, "CMD_MOVE_LEFT_BY", {F(0x20, 0x6313, {kAxisXRule, Up(0), W32(1)})}),
    A(3072, 3501, "CMD_GET_Y_POSITION", {F(0x20, 0x1300, {kAxisYRule})}),
    R(3073, "CMD_MOVE_Y_TO", {F(0x20, 0x5314, {kAxisYRule, W32(1)})}),
    Run(3074, 3075, "CMD_BEAM_DOWN", {F(0x20, 0x6313, {kAxisZRule, Up(0), W32(1)})}),
    Run(3076, 3077, "CMD_BEAM_JOG_DOWN", {F(0x20, 0x2312, {kAxisZRule, Up(0)})}),
    A(3078, 3532, "CMD_BEAM_STOP", {F(0x20, 0x2312, {kAxisZRule, kStopRule})}),
    R(3079, "CMD_BEAM_MEDIA_THICKNESS", {F(0x20, 0x5314, {kAxisZRule, W32(1)})}),
    A(3080, 3502, "", {F(0x20, 0x1300, {kAxisZRule})}),
    A(3081, 3632, "CMD_BEAM_RESET", {F(0x20, 0x1310, {kAxisZRule})}),
    A(3082, 3521, "CMD_SET_Y_MOVE_SPEED",
      {F(0x20, 0x4307, {kAxisYRule, SpeedOr(2, kHandSpeedY), B(1), SpeedOr(2, kHandSpeedY)})}),
    R(3520, "CMD_SET_X_SPEED",
      {F(0x20, 0x4307, {kAxisXRule, SpeedOr(2, kHandSpeedX), B(1), Set(kFastSpeedX)})}),
    Run(3522, 3523, "", {F(0x20, 0x4307, {Up(2), K(6), B(1), K(8)})}),
    R(3524, "", {F(0x20, 0x4307, {kAxisRollerRule, K(2), B(1), K(2)})}),
    R(3240, "CMD_LIFT_DOWN", {F(0x20, 0x2312, {kAxisLiftRule, UHand(0)})}),
    R(3241, "CMD_LIFT_UP", {F(0x20, 0x2312, {kAxisLiftRule, UHand(1)})}),
    A(3242, 3533, "CMD_LIFT_STOP", {F(0x20, 0x2312, {kAxisLiftRule, kStopRule})}),
    R(3243, "CMD_LIFT_UP_BY", {F(0x20, 0x6313, {kAxisLiftRule, UHand(0), W32(1)})}),
    R(3244, "CMD_LIFT_DOWN_BY", {F(0x20, 0x6313, {kAxisLiftRule, UHand(1), W32(1)})}),
    A(3245, 3503, "CMD_GET_LIFT_HEIGHT", {F(0x20, 0x1300, {kAxisLiftRule})}),
    A(3247, 3633, "CMD_LIFT_RESET", {F(0x20, 0x1310, {kAxisLiftRule})}),
    A(3249, 3508, "CMD_LIFT_DETECT_TRAVEL", {F(0x20, 0x1302, {kAxisLiftRule})}),
    A(3251, 3518, "CMD_LIFT_QUERY", {F(0x20, 0x1305, {kAxisLiftRule})}),
    R(3253, "CMD_LIFT_MOVE", {F(0x20, 0x5314, {kAxisLiftRule, W32(1)})}),
    A(3400, 3504, "", {F(0x20, 0x1300, {kAxisRollerRule})}),
    Run(3505, 3509, "", {F(0x20, 0x1302, {Up(0)})}),
    Run(3510, 3514, "", {F(0x20, 0x1304, {Up(0)})}),
    Run(3515, 3519, "CMD_QUERY_X_TRAVEL", {F(0x20, 0x1305, {Up(0)})}),
    R(3525, "CMD_SET_X_COMPENSATION", {F(0x20, 0x5308, {kAxisXRule, W16(2), W16(1)})}),
    Run(3526, 3529, "CMD_SET_Y_COMPENSATION", {F(0x20, 0x5308, {Up(1), W16(1), W16(2)})}),
    Run(3531, 3534, "CMD_Y_JOG_STOP", {F(0x20, 0x2312, {Up(1), kStopRule})}, 3),
    Run(3535, 3536, "", {F(0x20, 0x2312, {kAxisRollerRule, Down(1)})}),
    Run(3537, 3538, "", {F(0x20, 0x6313, {kAxisRollerRule, Up(0), W32(1)})}),
    R(3539, "", {F(0x20, 0x5314, {kAxisRollerRule, W32(1)})}),
    Run(3540, 3541, "CMD_FLATBED_MODE", {F(0x20, 0x1382, {Up(0)})}),
    R(3542, "CMD_SET_HEAD_TEMPERATURE", {FR(0x2503, {Head(), B(2)})}),
    R(3543, "CMD_QUERY_HEAD_TEMPERATURE", {FR(0x1504, {Head()})}),
    S(3545, 0, "CMD_SET_HEAD_VOLTAGE", Special::HeadVoltage),
    S(3546, 0, "CMD_QUERY_HEAD_VOLTAGE", Special::HeadVoltageQuery),
    R(3548, "CMD_LAMP_MODE", {F(0x20, 0x1580, {B(1)})}),
    R(3549, "CMD_LAMP_PROTECT_TIME", {F(0x20, 0x1581, {B(1)})}),
    R(3550, "CMD_LAMP_POWER", {F(0x20, 0x3590, {B(1), B(2), B(3)})}),
    R(3551, "CMD_LAMP_STATUS", {F(0x20, 0x0591)}),
    Run(3556, 3557, "", {FB(0x11, 0x0712, 1), FH(0x30, 0x0712, 1)}),
    Run(3560, 3561, "", {F(0x20, 0x0780, {}, 1)}),
    R(3563, "CMD_MEASURE_MEDIA", {F(0x20, 0x1792, {B(1)})}),
    R(3565, "CMD_GET_MEDIA_RESULT", {F(0x20, 0x1794, {B(1)})}),
    R(3567, "", {F(0x40, 0x1545, {B(1)})}),
    Run(3578, 3582, "CMD_PURGE_START", {F(0x20, 0x0750, {}, 1)}, 2),
    R(3584, "CMD_CLEAN_SETTING", {F(0x20, 0x3760, {B(1), W16(2)})}),
    Run(3585, 3588, "CMD_CLEAN_UNIT_FORWARD", {F(0x20, 0x0770, {}, 1)}),
    R(3600, "", {F(0x20, 0x179F, {B(1)})}),
    Run(3620, 3624, "CMD_QUERY_X_COMPENSATION", {F(0x20, 0x130A, {Up(0)})}),
    Run(3630, 3634, "", {F(0x20, 0x1310, {Up(0)})}),
    R(3651, "", {F(0x20, 0x1593, {B(1)})}),
    R(3653, "CMD_LAMP_AUX_POWER", {F(0x20, 0x4595, {B(1), B(2), B(3), B(4)})}),
    R(3654, "CMD_LAMP_AUX_STATUS", {F(0x20, 0x1596, {B(1)})}),
    R(3656, "", {F(0x40, 0x1547, {B(1)})}),
    R(3660, "CMD_LAMP_WIDTH", {F(0x20, 0x4582, {W32(1)})}),
    R(3661, "CMD_LAMP_PLATE_WIDTH", {F(0x20, 0x4583, {W32(1)})}),
    R(3662, "CMD_LAMP_MARGINS", {F(0x20, 0x8584, {W32(1), W32(2)})}),
    R(3663, "CMD_LAMP_DELAY", {F(0x20, 0x8585, {B(1), B(2), S24(3), S24(4)})}),
    R(3664, "CMD_LAMP_TEST", {F(0x20, 0x4598, {B(1), B(2), B(3)})}),  // count 4, byte 8 stays 0
    R(3702, "", {F(0x20, 0x0104)}),
    R(3710, "CMD_MOISTURIZE", {F(0x20, 0x0742)}),
    R(3712, "CMD_MOISTURIZE_END", {F(0x20, 0x0744)}),
    Run(6000, 6001, "CMD_TENSION_TIGHTEN", {F(0x20, 0x6313, {kAxisTensionRule, Up(0), W32(1)})}),
    R(62240, "", {F(0x70, 0x6320, {B(1), B(2), W32(3)})}),
};

}  // namespace

// Scans from the top and stops at the first match. Code 3508 is the alias of row 3249 and also
// lies in the run 3505 to 3509; the earlier row wins, and both give opcode 0x1302 with axis 3. A
// new alias inside a run needs the same agreement, or it changes what that code sends. The result
// points into static data and is not to be freed.
const CommandRow* FindCommandRow(int code) {
    for (const CommandRow& row : kCommandTable)
        if (row.Holds(code)) return &row;
    // Negative codes end here too, as the lowest row starts at 266.
    return nullptr;
}
