#pragma once

// A family of test patterns: it describes the pattern job of a type in its
// own task, moves the machine where the job starts, runs the test print
// object of the type through the print engine and brings the machine back
// to a resting state. One object per test run.

#include <memory>
#include <optional>
#include <string>

#include "engine/PrintXRangeCheck.h"
#include "engine/TaskItem.h"
#include "testprint/GlyphSet.h"

class CGlobalParam;
class CTestPrintBase;
class TestPrintHost;

class CTestFactroryBase {
public:
    CTestFactroryBase();
    virtual ~CTestFactroryBase() = default;
    CTestFactroryBase(const CTestFactroryBase&) = delete;
    CTestFactroryBase& operator=(const CTestFactroryBase&) = delete;

    // Whether the family prints the type; a type it does not serve is refused
    // before anything moves.
    virtual bool Serves(int type) const = 0;
    virtual void SetupTest(int type) = 0;
    // Creates, prints and deletes the test print object of the type.
    virtual void RunTest(int type) = 0;

    // True when the run ended normally or was aborted; false when it was
    // refused (by a check of its own, of its test object or of the engine
    // before its run began: nothing moves after, no job is ended, the
    // machine is ready) or a move wait stopped it.
    bool PrintTest(TestPrintHost* host, int type, int passIndex, int speedIndex, int resolution,
                   int bitsPerPixel);

    TestPrintHost* m_pHost = nullptr;
    CGlobalParam* m_pParam = nullptr;
    TaskItem m_Task;
    double m_dScale = 1.0;
    int m_nStartX = 0;
    int m_nPassIndex = 0;
    int m_nSpeedIndex = 0;
    int m_nResolution = 0;
    // The step tables and feather row the step dialogs chose.
    int m_nStepTableSet = 0;
    int m_nStepFeatherIndex = 0;
    // Where the glyph files are (the program's own folder unless a test says).
    std::string m_strGlyphFolder;
    GlyphSet m_Glyphs;
    // How long the test object's pass loop rests per pass (ms; tests shorten).
    int m_nRestMs = 100;

protected:
    // Runs a created test object: its refusals (the head layout's among
    // them, before the machine is readied), the job sized to what it draws,
    // then PrintSized; the object is deleted after.
    void RunObject(std::unique_ptr<CTestPrintBase> test);
    // The checks and moves, the test-job flag and the engine's print of an
    // object whose job holds its pattern. An engine that refused the job
    // before its run began refused the test print.
    virtual void PrintSized(CTestPrintBase& test);
    // Prints nothing for the type and says so; the machine goes
    // back to its resting state as after a refused pattern.
    void RefuseType();
    void RefuseWith(const std::string& text);

private:
    // How the test print went, short of printing: refused before anything
    // of it reached the board, or a move that did not end.
    enum class Stop { None, Refused, MoveFailed };

    void FillTask(int bitsPerPixel);
    // The checks and moves before a pattern prints, on the job as the test
    // object shaped it (a class may widen or lengthen the factory's job, the
    // framework widens it to what the pattern draws); the media must hold the
    // rows the pattern feeds. False when the pattern must not print (m_eStop
    // says why).
    bool ReadyMachine(int fedRows);
    RangeVerdict CheckWidth();
    // Refuses a job beyond the X travel or the media with the message of
    // that string.
    void RefuseRange(int stringId);
    // False when the wait for the move did not end.
    bool MoveToOriginY();
    // False when the pattern is placed from where the carriage stands and
    // the check was told no position.
    bool ComputeStartX(const std::optional<int>& carriageX);
    // False when the wait for the parking move did not end. No travel told
    // (or one of 0) leaves the carriage where the print ended.
    bool ParkCarriage(const std::optional<int>& xTravel);
    // Where the carriage parks after the pattern; -1 where it is not moved,
    // or moved with no report to wait for (its commands sent).
    int ParkTarget(const std::optional<int>& xTravel);
    // A move that did not end (a cancel, a board gone): the job ends as
    // every run ends (end of job, final state); a board offline, or silent
    // at the end, is reset, and the machine shows offline until it answers.
    // False either way.
    bool EndAfterFailedMove();
    // False when the board did not report the job's end.
    bool EndJob();
    // A board gone for the steps after the pattern (offline, or silent past
    // the usual time of its answers) is reset; true when it was.
    bool ResetSilentBoard();
    void SetFinalState();
    void SetState(uint8_t state, uint16_t text);
    // Where this run's width check was told the carriage stands.
    std::optional<int> m_nCarriageX;
    // That check let the pattern through on the configured range alone.
    bool m_bFitsOnSettingsOnly = false;
    bool m_bV3 = false;  // the board tells its X travel
    // What it told of its X travel before this run; nothing when it did not
    // answer.
    std::optional<int> m_nXTravel;
    Stop m_eStop = Stop::None;
};
