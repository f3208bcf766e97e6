#include "shell/sweep/SweepProgram.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimUsbPort.h"
#include "boardsim/media/SimProgramMachine.h"
#include "config/CGlobalParam.h"
#include "device/FrameHex.h"
#include "device/DeviceGlobals.h"
#include "engine/mask/MaskConfigSet.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/MachineGate.h"
#include "shell/MachineTestSupport.h"
#include "shell/SampleModelFiles.h"
#include "TextFiles.h"

namespace dialog_sweep {

namespace fs = std::filesystem;

namespace {

// Read in one piece: the folder is read twice for every control a sweep
// checks, and taken a character at a time the reads of its half megabyte
// (the language modules most of it) took a quarter of the sweeps' time.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::string();
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The lines of a file that differ, at most a few.
std::string LineChanges(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = stelmar_test::TextLines(before), b = stelmar_test::TextLines(after);
    std::string changes;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) && shown < 6; ++i) {
        const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
        if (x == y) continue;
        changes += "   -" + x.substr(0, 90) + "\n   +" + y.substr(0, 90) + "\n";
        ++shown;
    }
    return changes;
}

// The reads the program repeats on its own, whatever the operator does, by
// their first bytes (the opcode goes low byte first): the main window's ink
// levels of the main and the second tanks, its system alarms and the UV
// idle timer's lamp status; and, to whichever unit, the head temperatures
// the temperature page reads while the Setup sheet is open and the head
// voltages the voltage dialog's poll reads while it is open (a Ricoh head's
// query, by unit and sub-channel, has an opcode of its own).
bool IsRepeatedRead(const std::string& hex) {
    for (const char* read : {"55 40 45 15", "55 40 47 15", "55 20 04 01", "55 20 91 05"})
        if (hex.starts_with(read)) return true;
    const std::string opcode = hex.size() > 6 ? hex.substr(6, 5) : std::string();
    return opcode == "04 15" || opcode == "01 15" || opcode == "01 25";
}

// The dated logs the program keeps in "Test" ("2024_05_01_command.log"):
// they grow with the board traffic whatever the operator does.
bool IsDatedLog(const std::string& path) {
    static const std::regex dated(R"(^[Tt][Ee][Ss][Tt]/\d{4}_\d{2}_\d{2}_.*)");
    return std::regex_match(path, dated);
}

// The file read at readAt (status then) is the same file, unwritten since,
// when it is the same inode of the same length and times, and its last
// change lay well before the read: a write after the read would have set
// its change time to the write's, later than that, however coarse the
// file system's clock. A file changed just before it was read is read
// again, as a write in the same tick would leave its times as they were.
bool Unwritten(const struct stat& then, const struct timespec& readAt, const struct stat& now) {
    const auto same = [](const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    if (then.st_dev != now.st_dev || then.st_ino != now.st_ino || then.st_size != now.st_size ||
        !same(then.st_mtim, now.st_mtim) || !same(then.st_ctim, now.st_ctim))
        return false;
    constexpr int64_t kClockSlackNs = 1'000'000'000;
    const int64_t changedNs = int64_t{now.st_ctim.tv_sec} * 1'000'000'000 + now.st_ctim.tv_nsec;
    const int64_t readNs = int64_t{readAt.tv_sec} * 1'000'000'000 + readAt.tv_nsec;
    return changedNs + kClockSlackNs < readNs;
}

}  // namespace

std::string FolderChanges(const FolderImage& before, const FolderImage& after) {
    std::string changes;
    for (const auto& [path, bytes] : after) {
        const auto it = before.find(path);
        if (it == before.end())
            changes += " new " + path + "\n";
        else if (it->second != bytes)
            changes += " changed " + path + "\n" + LineChanges(it->second, bytes);
    }
    for (const auto& [path, bytes] : before)
        if (!after.count(path)) changes += " removed " + path + "\n";
    return changes;
}

SweepProgram::SweepProgram() {
    ResetProcessState();
    MaskConfigSet::DestroyInstance();
    m_previousBoxes = platform::SetMessageBoxHandler(
        [this](const std::string& text, const std::string&, unsigned flags) {
            if (m_watchBoxes) m_watchBoxes(text);
            std::lock_guard lock(m_boxMutex);
            m_boxes.push_back(text);
            return platform::DefaultAnswer(flags);
        });
}

SweepProgram::~SweepProgram() {
    Stop();
    platform::SetMessageBoxHandler(m_previousBoxes);
}

void SweepProgram::Stop() {
    m_frame.reset();
    m_board.reset();
    m_sim.reset();
    g_pcieDeviceList.Rescan();
    MaskConfigSet::DestroyInstance();
    CGlobalParam::DestroyInstance();
    ResetProcessState();
}

void SweepProgram::WatchBoxes(std::function<void(const std::string&)> watch) { m_watchBoxes = std::move(watch); }

bool SweepProgram::Start(const std::string& modelFile, std::string* why) {
    m_model = modelFile;
    sample_model_test::ChooseSampleModel(modelFile);
    std::ofstream(platform::ProgramPath("stelmar.apw")) << kServicePassword << "\r\n";
    const CGlobalParam& p = *CGlobalParam::GetInstance();
    m_unsaved = {p.LongPressTime + 1, p.DataTimeoutBidi + 1};
    const boardsim::SimMachine machine = boardsim::SimProgramMachine::Of(p);
    const boardsim::BoardSimOptions options =
        sample_model_test::SampleStandInOptions(p, machine, m_home.DeviceFolder());
    m_sim = std::make_unique<boardsim::BoardSim>(options);
    m_board = boardsim::SimBoardModel::Install(*m_sim);
    m_board->ApplyMachine(machine);
    if (!m_sim->Start()) {
        *why = "the stand-in does not start";
        return false;
    }
    m_frame = std::make_unique<CMainFrame>();
    if (m_frame->OnCreate() != 0) {
        *why = "the main window is not made";
        return false;
    }
    m_frame->resize(1366, 740);
    m_frame->show();
    if (!stelmar_test::ProcessEventsUntil([&] { return m_frame->MachineState() == MS_READY; }, 30000)) {
        *why = "not ready: state " + std::to_string(m_frame->MachineState());
        return false;
    }
    // The board's message that it is initialised makes the machine ready
    // first; the main window then sets the board up on its own time, in the
    // thread that reads the board's messages, and a dialog's check begun
    // meanwhile would take the set-up's frames for its own. So the start
    // waits for the set-up's last message to the board: on a PCIe board the
    // dual origin (to the accessory unit, after the main one); a USB board
    // of the frame protocol has no frame for the origin nor for the board
    // set-up, and its last is the Y axis's speed; the older USB board takes
    // the head settings and then its set-up request (opcode 0x6E: each of
    // its command transfers begins with its opcode). (The UV idle timer's
    // first lamp status read comes after that too, but only on its second
    // tick, twenty seconds on.)
    const char* last = !options.usb                                    ? "55 70 83 13"
                       : options.usb == boardsim::SimUsbProtocol::Frames ? "55 20 07 43 F0 01"
                                                                         : "6E";
    if (!stelmar_test::ProcessEventsUntil([&] { return Received(last); }, 30000)) {
        const std::vector<std::string> traffic = Traffic();
        *why = std::string("the board was not set up: no ") + last + " among " + std::to_string(traffic.size()) +
               " messages" + (traffic.empty() ? std::string() : ", the last " + traffic.back());
        return false;
    }
    return true;
}

std::vector<std::string> SweepProgram::Traffic() const {
    std::vector<std::string> traffic;
    // A USB board takes its commands as transfers: those of the frame
    // protocol are frames with their CRC byte last.
    if (const boardsim::SimUsbPort* usb = m_sim->UsbPort()) {
        const bool frames = usb->Protocol() == boardsim::SimUsbProtocol::Frames;
        for (const auto& transfer : usb->CommandTransfers())
            traffic.push_back(ToHex(transfer, frames && transfer.size() == 16 ? 15 : transfer.size()));
    }
    for (int card = 0; card < m_sim->PortCount(); ++card)
        for (const auto& frame : m_sim->Frames(card)) traffic.push_back(ToHex(frame.bytes, 15));
    return traffic;
}

bool SweepProgram::Received(const std::string& head) const {
    // Asked on every turn of a wait: the bytes are compared as they came,
    // since writing the whole traffic out as text each time took more than
    // the program the wait is for (two cores, under the sanitizers).
    const std::vector<uint8_t> bytes = HexBytes(head);
    const auto starts = [&bytes](const auto& message) {
        return message.size() >= bytes.size() && std::equal(bytes.begin(), bytes.end(), message.begin());
    };
    if (const boardsim::SimUsbPort* usb = m_sim->UsbPort()) {
        const std::vector<std::vector<uint8_t>> transfers = usb->CommandTransfers();
        if (std::any_of(transfers.begin(), transfers.end(), starts)) return true;
    }
    for (int card = 0; card < m_sim->PortCount(); ++card) {
        const std::vector<boardsim::SimReceivedFrame> frames = m_sim->Frames(card);
        if (std::any_of(frames.begin(), frames.end(),
                        [&](const boardsim::SimReceivedFrame& frame) { return starts(frame.bytes); }))
            return true;
    }
    return false;
}

FolderImage SweepProgram::Folder() const {
    FolderImage image;
    std::map<std::string, ReadFile> read;
    const fs::path home = m_home.Home();
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (!entry.is_regular_file()) continue;
        // The walk gives the files under home as it is written: no link
        // to resolve on the way to each.
        const std::string path = entry.path().lexically_relative(home).string();
        if (IsDatedLog(path)) continue;
        ReadFile file;
        if (::stat(entry.path().c_str(), &file.status) != 0) continue;
        const auto last = m_read.find(path);
        if (last != m_read.end() && Unwritten(last->second.status, last->second.readAt, file.status)) {
            file = last->second;
        } else {
            ::clock_gettime(CLOCK_REALTIME, &file.readAt);
            file.bytes = FileBytes(ReadBytes(entry.path()));
        }
        image[path] = file.bytes;
        read[path] = std::move(file);
    }
    m_read = std::move(read);
    return image;
}

void SweepProgram::PutUnsavedValues() {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.LongPressTime = m_unsaved.first;
    p.DataTimeoutBidi = m_unsaved.second;
}

std::vector<std::string> SweepProgram::Frames() const {
    std::vector<std::string> frames;
    for (const std::string& hex : Traffic())
        if (!IsRepeatedRead(hex)) frames.push_back(hex);
    return frames;
}

void SweepProgram::ClearFrames() {
    if (boardsim::SimUsbPort* usb = m_sim->UsbPort()) usb->ClearCommandTransfers();
    m_sim->ClearFrames();
}

std::vector<std::string> SweepProgram::Boxes() {
    std::lock_guard lock(m_boxMutex);
    return m_boxes;
}

void SweepProgram::ClearBoxes() {
    std::lock_guard lock(m_boxMutex);
    m_boxes.clear();
}

}  // namespace dialog_sweep
