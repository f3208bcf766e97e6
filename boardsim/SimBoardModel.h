#pragma once

// The controller board's firmware as the stand-in plays it: one model of the
// machine behind the cards, with its print state (idle, printing, paused),
// its axes and their moves, heads, lamps, ink, inputs and stored waveforms.
// It answers the commands the program waits on with the messages the board
// sends (mostly the command number plus one), prints a pass once its data and
// its line commands have arrived and reports it with message 917, keeps what
// it printed pass by pass, and sends the board's unprompted messages (keys,
// alarms, inputs, maintenance, location pins) when a test or a person asks.
//
// Replies go out on the card the command came in on, from the unit it was
// addressed to; messages of the main controller (917, 789, keys, alarms) go
// out on card 0 from unit 0x20.
//
// Pass data: each card's data pipe hands the model what the heads would
// print. A pass takes columnCount x column bytes of each card that received
// its line commands; with the column bytes unknown (0) a pass takes what has
// arrived on the card when its commands are complete. The column bytes are
// those of a one-bit job: the head-type register's multi-bit flag (bit 4,
// written at every job's start) makes a pixel column carry two words per
// nozzle slot. In 64-bit word mode (register 0xA0 = 3 on card 0) card 0
// drives every head and the second card's data path stays idle: a pass takes
// no data there. A pass whose data has not all arrived waits for it, as long
// as data keeps coming; only when nothing has come for the program's own pass
// time-out does it print with what came (and is counted short).

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "boardsim/SimFrame.h"
#include "boardsim/SimFrameInterpreter.h"
#include "boardsim/SimPassData.h"
#include "boardsim/SimScheduler.h"
#include "boardsim/SimWaitingData.h"

namespace boardsim {

class BoardSim;

// A board message: sending unit, number, and the values from byte 5 on (at
// most 10; the count nibble says how many). The CRC is added on sending.
SimFrame BoardMessage(uint8_t unit, int number, std::initializer_list<int> values);
SimFrame BoardMessage(uint8_t unit, int number, const uint8_t* values, int count);

// A printed pass: its line commands and the data each card gave it.
struct SimPass {
    int index = 0;  // from 0 after power-up or the last ClearPasses
    int32_t startColumn = 0;
    int32_t columnCount = 0;
    int32_t lineLength = 0;  // dots of the carriage run with data
    int32_t travel = 0;
    int direction = 0;
    int passCode = 0;
    int feedAxis = 0;
    int feedDirection = 0;
    int32_t feed = 0;
    int carriageSpeed = 0;  // the X print speed the job set up, 0 when none
    std::array<bool, 2> onCard{false, false};
    std::array<SimPassData, 2> data;  // what each card gave the pass
};

enum class SimPrintState { Idle, Printing, Paused };

struct SimModelTiming {
    std::chrono::milliseconds move{20};    // any move, start to end
    std::chrono::milliseconds pass{2};     // printing one pass
    std::chrono::milliseconds detect{50};  // height and travel detection
    std::chrono::milliseconds purge{50};   // one purge step
    // With column bytes: how long a pass's data may stay short, with no
    // data arriving, before the pass prints with what came. The program
    // gives up on a pass after its own pass time-out (at most 150 s).
    std::chrono::milliseconds stalledPass{150000};
};

// What the board's cards and encoder are set up for, from the machine's
// printer model: a stand-in started before the program folder was set up,
// or whose operator switched models, learns it again when a job starts.
struct SimMachine {
    uint32_t columnBytes = 0;  // of a one-bit pixel column per card; 0 unknown
    std::chrono::milliseconds passTimeout{150000};
    // Carriage encoder counts per X motor pulse (the motor counter counts
    // the encoder).
    double encoderCountsPerPulse = 1.0;
    // Millimetres of one X (carriage) and one Y (feed) motor pulse, which a
    // jog at the speed table's millimetres a second runs by; 0 unknown.
    double mmPerPulseX = 0.0;
    double mmPerPulseY = 0.0;
    // Output cards fitted (device objects "VornPCIe_00", "_01"); 0 unknown.
    int cards = 0;
    // The board a USB model drives in place of the cards: 0 none, 1 the
    // older one ("UV_USB"), 2 the one of 16-byte frames ("UV_USB_V3").
    int usbBoard = 0;
    // The Y pulses of a flatbed's table travel (its printable length); 0 for
    // a machine whose Y axis feeds media without end.
    int32_t tableTravel = 0;
    // The printer model played (its file and printer name); empty unknown.
    // Passes printed as another model cannot be rebuilt with this one's.
    std::string model;
};

class SimBoardModel : public SimFrameInterpreter {
public:
    explicit SimBoardModel(BoardSim& board);
    ~SimBoardModel() override;
    SimBoardModel(const SimBoardModel&) = delete;
    SimBoardModel& operator=(const SimBoardModel&) = delete;

    // Makes a model the board's interpreter and gives it.
    static std::shared_ptr<SimBoardModel> Install(BoardSim& board);

    void OnCommandFrame(BoardSim& board, int card, const SimFrame& frame) override;
    void OnRegisterWrite(BoardSim& board, int card, uint32_t bar, uint32_t offset,
                         uint32_t value) override;
    void OnPrintData(BoardSim& board, int card, const uint8_t* data, std::size_t size) override;
    // Ends the board's timed work (the scheduler, which posts to the board).
    void OnBoardGone() override;
    void OnByteString(BoardSim& board, int card, const std::vector<uint8_t>& bytes) override;

    // ---- configuration --------------------------------------------------
    void SetTiming(const SimModelTiming& timing);
    // Bytes of one pixel column of a one-bit job per card; 0 when unknown.
    // A count set here stays: the machine's set-up no longer changes it.
    void SetColumnBytes(uint32_t bytes);
    uint32_t ColumnBytes() const;
    // How many bytes of data waiting for their passes each card holds, and
    // the pieces it joins them in (256 MiB in 16 MiB as a board's memory
    // by default). Set before any data comes: what waits is cleared.
    void SetWaitingDataBudget(uint64_t heldBytes, uint64_t joinedPiece);
    // Encoder counts of the carriage per X motor pulse.
    void SetEncoderCountsPerPulse(double counts);
    // Where the machine's set-up comes from when a job starts or the motor
    // counter is read (nothing: it stays as set). Called without the
    // model's lock held.
    void SetMachineSource(std::function<std::optional<SimMachine>()> source);
    // Another printer model than the one played before begins a new media:
    // the passes kept so far are forgotten, as by ClearPasses.
    void ApplyMachine(const SimMachine& machine);
    std::chrono::milliseconds StalledPassLimit() const;
    // Off: passes record how many bytes they took, not the bytes.
    void SetKeepPassData(bool keep);
    // Bytes of pass data kept at most (their inked spans); the oldest
    // passes' data goes first.
    void SetKeptDataBudget(uint64_t bytes);

    // ---- the board's own messages -----------------------------------------
    void SendMessage(int card, uint8_t unit, int number, const std::vector<uint8_t>& values);
    void SendKey(int subCode);                           // 262
    void SendAlarm(int group, int code);                 // 265
    void SendInputs(const std::vector<uint8_t>& bytes);  // 270
    void SendMaintenance(bool begins);                   // 1856, 1857
    void SendPin(int pin, bool raised);                  // 1936/1937, 1968/1969

    // ---- machine state -----------------------------------------------------
    void SetInput(int target, int group, int input, int value);
    void SetInkLevels(bool second, const std::array<uint8_t, 8>& levels);
    void SetSystemAlarms(uint8_t bits);
    void SetAxisTravel(int axis, int32_t travel);
    // The media the media sensor finds on the table, left to right: start and
    // width in X pulses. None (the default): every measurement finds nothing.
    void SetMedia(const std::vector<std::pair<uint32_t, uint32_t>>& media);
    // An accessory parameter as its set (group 6, sub-code setSub) would
    // leave it, whatever the set would accept.
    void SetAccessoryValue(int item, int setSub, int32_t value);
    // The status byte the end of a height detection (message 1922) carries:
    // 1 (found) unless a test says otherwise.
    void SetHeightDetectStatus(int status);

    SimPrintState PrintState() const;
    int32_t AxisPosition(int axis) const;
    // The axis's two length compensations (first, second), in pulses.
    std::array<int32_t, 2> Compensation(int axis) const;
    void SetCompensation(int axis, int32_t first, int32_t second);
    // The motion controller's speed tables: X (16 entries) and Y (4), mm/s.
    std::vector<int> SpeedTable(bool y) const;
    // One entry of a speed table as a write of the board's own would leave
    // it (a test runs a jog faster than the machine would).
    void SetSpeed(bool y, int index, int mmPerSecond);
    // Writes of the parameter block (and, for a speed table, of its entry
    // index; -1 any) are refused from now on (status 1, nothing kept); id 0
    // accepts every write again.
    void FailBlockWrites(int id, int index = -1);
    int HeadType() const;  // the head-type register of card 0
    int HeadTemperatureTarget(int card, uint8_t unit, int head) const;
    // The waveform table a head's sub-channel was last given (bytes 4 and 6,
    // which the wire does not carry, are 0), and the wave file record of a
    // head's channel; nothing when none came.
    std::optional<std::array<uint8_t, 271>> StoredWave(int head, int sub) const;
    std::optional<std::array<uint8_t, 224>> StoredWaveFile(int head, int channel) const;
    // The Xaar 382 head behind the console's byte strings.
    struct XaarHead {
        int channel = 0;    // the head channel last selected
        int vtrim = 0;      // -128 to 127
        int waveform = 0;   // 0 to 3
        int bankMode = 0;   // 0 dual-bank, 1 single-bank
        int resets = 0;
        std::vector<uint8_t> waveFile;  // the packets' data, in packet order
        int wavePackets = 0;
    };
    XaarHead Xaar() const;
    std::vector<SimPass> Passes() const;
    // Lends the kept passes, in order, to `read` without copying them: the
    // media of a whole print is rebuilt from hundreds of megabytes of pass
    // data, which Passes would copy first. The passes are shared with the
    // board while `read` runs, not locked: the board goes on answering, and
    // changes no pass lent (one whose data it lets go meanwhile, it keeps
    // as a copy of its own).
    void ReadPasses(const std::function<void(const std::vector<const SimPass*>&)>& read) const;
    // Moves the kept passes out: the board keeps none after, as after
    // ClearPasses (the next pass is numbered 0 again).
    std::vector<SimPass> TakePasses();
    std::size_t PassCount() const;
    // Passes printed with fewer bytes than their columns need: with column
    // bytes set, a pass whose data stops short for a while prints with what
    // came rather than holding the board for ever.
    std::size_t ShortPassCount() const;
    // The next pass has its commands but not yet all the bytes its columns
    // need, and nothing else prints or holds the board meanwhile: the board
    // waits for data. Once the program has sent all it will, that pass never
    // prints (a board would wait for it until its data time-out).
    bool PassWaitsForData() const;
    bool WaitForPasses(std::size_t count, std::chrono::milliseconds timeout) const;
    void ClearPasses();
    // Once `printed` passes have printed, the next waits, as for its data,
    // until ReleasePasses: a test acts between two passes of a job however
    // late its thread runs.
    void HoldPassesAfter(std::size_t printed);
    void ReleasePasses();
    // Once `printed` passes have printed, the next one prints but does not
    // end until ReleasePassEnd: a test acts while the board prints a pass
    // however late its thread runs. PassEndHeld tells that it is printing.
    void HoldPassEndAfter(std::size_t printed);
    bool PassEndHeld() const;
    void ReleasePassEnd();
    // Brings the board between two passes: the passes not begun wait, as
    // for their data, until ReleasePasses, and the one printing, if any,
    // ends first, its report sent. A test then acts with no pass in flight
    // (falls silent, say, without losing a pass's report). False, with
    // nothing held, when the pass printing did not end within the timeout
    // (its end held by HoldPassEndAfter).
    bool SettleBetweenPasses(std::chrono::milliseconds timeout);
    // The passes not begun are held (SettleBetweenPasses is under way or
    // done, until ReleasePasses).
    bool HoldingPasses() const;
    // Print stops (913) the board took.
    std::size_t StopsTaken() const;
    // Passes whose commands came and that wait to print (for their data,
    // a pause or a hold).
    std::size_t PassesWaiting() const;

private:
    struct Outgoing {
        int card;
        SimFrame message;
        std::chrono::milliseconds delay;
    };
    struct Command;
    using Handler = void (SimBoardModel::*)(Command&);
    struct Rule {
        uint16_t number;
        Handler handler;
    };
    struct PassBuilder {
        bool active = false;
        bool travelSeen = false;
        bool codeSeen = false;
        SimPass pass;
    };
    using Clock = std::chrono::steady_clock;
    struct Axis {
        int32_t position = 0;
        int32_t travel = 0;
        // A jog (a held arrow key or jog button) runs from `position` as it
        // stood at `jogSince` at `jogRate` pulses a second, towards home
        // (direction 0) or the end of the travel, until its stop; it stops
        // by itself at either end.
        bool jogging = false;
        int jogDirection = 0;
        double jogRate = 0.0;
        Clock::time_point jogSince{};
        // The hand (jog) speed's entry of the axis's speed table, as the
        // last speed set-up named it; the machine's defaults name 6.
        int handSpeed = 6;
        // Length compensations in pulses: X left and right, Y front and
        // behind, beam (axis 2) and carriage (axis 3) up and down.
        int32_t compensation[2] = {0, 0};
    };

    static const Rule kRules[];

    // Called with the lock held, where the messages are made: the immediate
    // ones join the outbox in that order, the later ones go to the scheduler.
    void Post(std::vector<Outgoing>& out);
    // Called without the lock: sends what the outbox holds.
    void Flush();
    void Reply(Command& c, int number, std::initializer_list<int> values);
    void MainMessage(std::vector<Outgoing>& out, int number, std::initializer_list<int> values,
                     std::chrono::milliseconds delay = {});

    // Commands, by board command number.
    void Reset(Command& c);
    void SystemAlarmQuery(Command& c);
    void HeadBits(Command& c);
    void InputQuery(Command& c);
    void Accessory(Command& c);
    void PressRoller(Command& c);
    void TableRow(Command& c);
    void WaveSet(Command& c);
    void WaveQuery(Command& c);
    void WaveFileRecord(Command& c);
    void WaveFileReadBack(Command& c);
    void PositionQuery(Command& c);
    void DetectTravel(Command& c);
    void TravelQuery(Command& c);
    void PrintSpeeds(Command& c);
    void SetCompensation(Command& c);
    void QueryCompensation(Command& c);
    void AxisReset(Command& c);
    void Jog(Command& c);
    void RelativeMove(Command& c);
    void AbsoluteMove(Command& c);
    void PassStart(Command& c);
    void PassColumns(Command& c);
    void PassCode(Command& c);
    void MotorCounter(Command& c);
    void PrintStart(Command& c);
    void PrintStop(Command& c);
    void PrintEnd(Command& c);
    void Pause(Command& c);
    void Continue(Command& c);
    void SetVoltage(Command& c);
    void QueryVoltage(Command& c);
    void SetHeadTemperature(Command& c);
    void QueryHeadTemperature(Command& c);
    void InkLevels(Command& c);
    void InkParamWrite(Command& c);
    void InkParamRead(Command& c);
    void InkClearError(Command& c);
    void LampPower(Command& c);
    void LampStatus(Command& c);
    void LampQuery(Command& c);
    void AuxLampPower(Command& c);
    void AuxLampStatus(Command& c);
    static uint32_t AccessoryKey(int item, int sub);
    static bool AccessoryValueAccepted(int sub, int32_t value);
    int32_t AccessoryRead(int item, int sub) const;
    void FlashStart(Command& c);
    void FlashStop(Command& c);
    void Moisturize(Command& c);
    void PurgeStep(Command& c);
    void DetectHeight(Command& c);
    void MediaMeasure(Command& c);
    void MediaResult(Command& c);
    void ParamBlockRead(Command& c);
    void ParamBlockWrite(Command& c);

    void XaarText(std::vector<Outgoing>& out, int card, const std::vector<uint8_t>& bytes);
    void XaarAnswer(std::vector<Outgoing>& out, int card, const std::string& answer);

    void MoveAxis(std::vector<Outgoing>& out, int axis, int32_t target, int replyNumber);
    // Where a running jog has brought the axis by `now`.
    int32_t JogPosition(const Axis& a, Clock::time_point now) const;
    // Takes the way a running jog has come into the axis's position (and
    // the carriage encoder); with `stop` the jog ends there.
    void AdvanceJog(int axis, bool stop);
    // Pulses a second of the axis's hand speed; 0 for an axis without a
    // speed table (it does not move by a jog here).
    double HandRate(int axis) const;
    void CompletePass(std::vector<Outgoing>& out);
    void TryPrint(std::vector<Outgoing>& out);
    bool TakeData(int card, uint64_t count, SimPass& pass);
    void FinishPass(SimPass pass);
    void DropPending(int card);
    void KeepPass(SimPass pass);
    // Moves the kept passes out; the model's lock held.
    std::vector<SimPass> TakePassesLocked();
    void ArmStalledPassCheck();
    uint64_t PassBytes(const SimPass& pass, int card) const;
    void RefreshMachine();
    static uint64_t Key(int card, uint8_t unit, int head, int sub = 0);

    BoardSim& m_board;
    mutable std::mutex m_mutex;
    // The board's immediate messages, in the order it made them (under
    // m_mutex), until a flush sends them. One flush at a time (m_flushMutex),
    // so that a message made later on another thread (a pass done on the
    // scheduler's) never overtakes one made before it (the answer to the
    // command that let the pass print).
    std::deque<Outgoing> m_outbox;
    std::mutex m_flushMutex;
    mutable std::condition_variable m_passesChanged;
    SimModelTiming m_timing;
    uint32_t m_columnBytes = 0;
    bool m_columnBytesSet = false;
    bool m_multiBit = false;     // head-type register bit 4
    bool m_wordMode64 = false;   // register 0xA0 = 3: card 0 drives every head
    double m_encoderPerPulse = 1.0;
    // The finest pulses of the sample models until the machine tells its own.
    double m_mmPerPulseX = 0.0105833333;
    double m_mmPerPulseY = 0.0025;
    double m_xEncoder = 0.0;     // encoder counts the carriage has run
    std::function<std::optional<SimMachine>()> m_machineSource;
    bool m_keepData = true;

    SimPrintState m_state = SimPrintState::Idle;
    bool m_printingPass = false;
    bool m_endPending = false;
    int m_endCard = 0;
    PassBuilder m_builder;
    std::deque<SimPass> m_ready;
    // Shared with the readers ReadPasses lends them to.
    std::deque<std::shared_ptr<SimPass>> m_passes;
    int m_passIndex = 0;
    uint64_t m_dataArrivals = 0;
    bool m_stallCheckArmed = false;
    bool m_takeShortPass = false;
    std::size_t m_shortPasses = 0;
    std::optional<std::size_t> m_holdAfter;
    std::optional<std::size_t> m_holdEndAfter;
    std::shared_ptr<SimPass> m_endHeld;
    std::size_t m_stopsTaken = 0;
    uint64_t m_keptBytes = 0;
    uint64_t m_keptBudget = 1ull << 30;
    std::array<SimWaitingData, 2> m_data;

    std::array<Axis, 5> m_axes;
    // The table travel of the machine played last (ApplyMachine): a switch
    // to another machine sets the Y axis's travel anew.
    std::optional<int32_t> m_machineTableTravel;
    std::string m_machineModel;
    int m_headType = 0;
    std::map<uint64_t, std::vector<uint8_t>> m_voltages;         // by card, unit, head
    std::map<uint64_t, std::vector<uint8_t>> m_channelVoltages;  // by card, unit, head, sub-channel
    std::map<uint64_t, int> m_temperatures;
    std::vector<std::pair<uint32_t, uint32_t>> m_media;
    std::map<uint32_t, int> m_inputs;
    std::array<std::array<uint8_t, 8>, 2> m_ink{};
    std::map<int, int> m_inkParams;
    uint8_t m_systemAlarms = 0;
    std::array<int, 3> m_lamp{0, 0, 0};     // mode, right, left
    std::array<int, 3> m_auxLamp{0, 0, 0};  // right, left, mode
    std::map<uint32_t, int32_t> m_accessory;  // by item and sub-code
    uint64_t m_heightDetection = 0;
    int m_heightDetectStatus = 1;
    std::array<int, 16> m_xSpeeds{};
    std::array<int, 4> m_ySpeeds{};
    int m_printSpeedX = 0;
    int m_failBlockId = 0;
    int m_failBlockIndex = -1;

    // Waveform tables: rows 272 collect into the table a command opened.
    enum class Table { None, Wave, WaveFile, Params };
    Table m_table = Table::None;
    int m_tableRows = 0;
    std::array<int, 2> m_tableKey{0, 0};
    std::array<uint8_t, 271> m_tableBuffer{};
    std::map<int, std::array<uint8_t, 271>> m_waves;
    std::map<int, std::array<uint8_t, 224>> m_waveFiles;

    XaarHead m_xaar;

    SimScheduler m_scheduler;  // last: its thread ends before the state goes
};

}  // namespace boardsim
