/*
 * Turns a held arrow key or toolbar button into one start and one stop command for the board. The
 * press handlers store the pending jog and its source, then OnJogKeyDown starts it through
 * StartJog and marks it running; the release handlers reach StopJog through OnJogKeyUp. The source
 * stays set from press to stop, which keeps a second key or button from starting another jog
 * meanwhile.
 */
#include "shell/FrameJog.h"

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "shell/MachineControl.h"
#include "shell/MainFrameCommandIds.h"

namespace {

// The roller's own jog: media moved by the rolls instead of the Y axis.
constexpr int kRollJogStop = 3534;
constexpr int kRollJogUp = 3535;
constexpr int kRollJogDown = 3536;

struct KeyJog {
    int key;
    int jogId;
    int source;
};

constexpr KeyJog kKeyJogs[] = {
    {FrameJog::kKeyLeft, ID_JOG_LEFT, FrameJog::kSourceKeyLeft},
    {FrameJog::kKeyUp, ID_JOG_UP, FrameJog::kSourceKeyUp},
    {FrameJog::kKeyRight, ID_JOG_RIGHT, FrameJog::kSourceKeyRight},
    {FrameJog::kKeyDown, ID_JOG_DOWN, FrameJog::kSourceKeyDown},
};

const KeyJog* FindKey(int key) {
    for (const KeyJog& row : kKeyJogs)
        if (row.key == key) return &row;
    return nullptr;
}

}  // namespace

FrameJog::FrameJog(MachineControl& machine, const CGlobalParam& param)
    : m_machine(machine), m_param(param) {}

void FrameJog::Send(int code) {
    if (CVornDeviceInterface* device = m_machine.Device()) device->SendCommand(code, -1, -1, -1, -1, 0);
}

// The range test needs ID_JOG_UP to be the lowest and ID_JOG_RIGHT the highest of the four jog
// ids, with no other command between them.
bool FrameJog::IsJogId(int id) { return id >= ID_JOG_UP && id <= ID_JOG_RIGHT; }

bool FrameJog::RollMedia() const {
    return m_param.RollerFlatIfInstall == 1 && m_param.RollerFlatMode == 1;
}

bool FrameJog::StartJog(int jogId) {
    // The same entry as a jog from the board's hand control: at the flash
    // position the machine stays flashing and comes back there.
    if (!IsJogId(jogId) || !m_machine.EnterBoardJog(jogId)) return false;
    int code = 0;
    switch (jogId) {
        case ID_JOG_UP:
            code = RollMedia() ? kRollJogUp : CMD_Y_JOG_UP;
            break;
        case ID_JOG_DOWN:
            code = RollMedia() ? kRollJogDown : CMD_Y_JOG_DOWN;
            break;
        case ID_JOG_LEFT:
            code = CMD_X_JOG_LEFT;
            break;
        default:
            code = CMD_X_JOG_RIGHT;
            break;
    }
    Send(code);
    return true;
}

void FrameJog::StopJog(int jogId) {
    if (jogId == ID_JOG_UP || jogId == ID_JOG_DOWN)
        Send(RollMedia() ? kRollJogStop : CMD_Y_JOG_STOP);
    else if (jogId == ID_JOG_LEFT || jogId == ID_JOG_RIGHT)
        Send(CMD_X_JOG_STOP);
    m_nJogSource = kSourceNone;
    m_machine.EndBoardJog();
}

void FrameJog::OnJogKeyDown() {
    if (m_nRunningJogId != 0 || m_nPendingJogId == 0) return;
    if (StartJog(m_nPendingJogId)) {
        m_nRunningJogId = m_nPendingJogId;
        return;
    }
    // After a refusal the source must be cleared too, or OnKeyDown would take the next press for a
    // repeat of a running jog and ignore it.
    m_nPendingJogId = 0;
    m_nRunningJogId = 0;
    m_nJogSource = kSourceNone;
}

void FrameJog::OnJogKeyUp() {
    if (m_nRunningJogId == 0) return;
    // Stops the jog that was started, not the pending one: SetPendingJog and OnButtonDown can
    // change the pending id while a jog runs.
    StopJog(m_nRunningJogId);
    m_nPendingJogId = 0;
    m_nRunningJogId = 0;
}

bool FrameJog::OnKeyDown(int key) {
    const KeyJog* row = FindKey(key);
    if (!row) return false;
    // A jog runs already (held key, or the same key delivered again).
    if (m_nJogSource != kSourceNone) return true;
    m_nPendingJogId = row->jogId;
    m_nJogSource = row->source;
    OnJogKeyDown();
    return true;
}

// With Left held the source is 4: releasing Up, whose row has 2, is consumed without a stop, and
// releasing Left then ends the jog.
bool FrameJog::OnKeyUp(int key) {
    const KeyJog* row = FindKey(key);
    if (!row) return false;
    if (m_nJogSource == kSourceNone || m_nJogSource == kSourceMouse) return true;
    // Another arrow's release leaves the running jog alone.
    if (row->source != m_nJogSource) return true;
    m_nPendingJogId = row->jogId;
    OnJogKeyUp();
    return true;
}

void FrameJog::OnButtonDown(int jogId) {
    m_nPendingJogId = IsJogId(jogId) ? jogId : 0;
    if (m_nPendingJogId == 0 || m_nJogSource != kSourceNone) return;
    m_nJogSource = kSourceMouse;
    OnJogKeyDown();
}

void FrameJog::OnButtonUp() {
    // A button released during an arrow key's jog must leave that jog running.
    if (m_nJogSource == kSourceMouse) OnJogKeyUp();
}
