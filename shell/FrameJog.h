#pragma once

// The main window's jog: the carriage and the media move while an arrow key
// or a toolbar jog button is held. One continuous board move starts when the
// key or button goes down and stops when it comes up; the machine is in its
// moving state meanwhile (or stays flashing when the jog began at the flash
// position, and returns there).
//
// Keys can arrive more than once (the window, a dialog forwarding them, the
// application-wide filter): a second key-down while a key jog runs, and a
// second key-up after the jog stopped, do nothing.

#include <cstdint>

class CGlobalParam;
class MachineControl;

class FrameJog {
public:
    // Who started the running jog.
    enum Source : int {
        kSourceNone = 0,
        kSourceMouse = 1,
        kSourceKeyUp = 2,
        kSourceKeyDown = 3,
        kSourceKeyLeft = 4,
        kSourceKeyRight = 5,
    };
    // The arrow keys, as the window system names them.
    enum Key : int { kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40 };

    FrameJog(MachineControl& machine, const CGlobalParam& param);

    // Gate, then the start command; false (nothing sent) when refused.
    bool StartJog(int jogId);
    // The stop command, and the machine back to ready or to the flash position.
    void StopJog(int jogId);

    void OnJogKeyDown();
    void OnJogKeyUp();
    // An arrow key went down or up; true when the key belongs to the jog
    // (the caller then keeps it from the focused control).
    bool OnKeyDown(int key);
    bool OnKeyUp(int key);

    // The toolbar: the pointer is over a button (0 for one that is not a
    // jog button), a jog button is pressed, the pressed button is released.
    void SetPendingJog(int jogId) { m_nPendingJogId = jogId; }
    void OnButtonDown(int jogId);
    void OnButtonUp();

    int PendingJogId() const { return m_nPendingJogId; }
    int RunningJogId() const { return m_nRunningJogId; }
    int JogSource() const { return m_nJogSource; }

private:
    static bool IsJogId(int id);
    // Rolls move the media when the roller kit is fitted and roll media is chosen.
    bool RollMedia() const;
    void Send(int code);

    MachineControl& m_machine;
    const CGlobalParam& m_param;
    int m_nPendingJogId = 0;
    int m_nRunningJogId = 0;
    int m_nJogSource = kSourceNone;
};
