#include "boardsim/media/SimProgramBoard.h"

#include <cctype>
#include <filesystem>

#include "boardsim/BoardSim.h"
#include "boardsim/media/SimProgramMachine.h"
#include "platform/ProgramFolder.h"

namespace boardsim {

namespace fs = std::filesystem;

SimProgramBoard::SimProgramBoard(std::shared_ptr<SimProgramMachine> machine, bool usb,
                                 bool followCards)
    : m_machine(std::move(machine)), m_followCards(followCards && !usb) {}

int SimProgramBoard::CardsOf(const std::optional<SimMachine>& machine) {
    return machine && machine->cards > 0 ? machine->cards : 1;
}

std::optional<SimUsbProtocol> SimProgramBoard::UsbOf(const std::optional<SimMachine>& machine) {
    if (!machine || machine->usbBoard == 0) return std::nullopt;
    return machine->usbBoard == 1 ? SimUsbProtocol::Legacy : SimUsbProtocol::Frames;
}

SimProgramBoard::Fingerprint SimProgramBoard::Look() {
    Fingerprint print;
    const fs::path folder = platform::ProgramFolder();
    auto add = [&print](const fs::directory_entry& entry) {
        std::error_code ec;
        if (!entry.is_regular_file(ec)) return;
        const std::uintmax_t size = entry.file_size(ec);
        if (ec) return;
        const auto time = entry.last_write_time(ec);
        if (ec) return;
        print[entry.path().string()] = {size, static_cast<int64_t>(time.time_since_epoch().count())};
    };
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const fs::path name = entry.path().filename();
        std::error_code dirEc;
        if (entry.is_directory(dirEc)) {
            // The program's folders are matched without regard to case.
            std::string lower = name.string();
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower != "cfg") continue;
            for (const fs::directory_entry& model : fs::directory_iterator(entry.path(), dirEc))
                add(model);
        } else {
            std::string lower = name.string();
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower == "stelmar.ini") add(entry);
        }
    }
    return print;
}

std::optional<SimMachine> SimProgramBoard::ReadNow() {
    std::optional<SimMachine> machine = m_machine->Reload();
    Remember();
    return machine;
}

// The folder as the read left it: what the store itself wrote while it was
// read is no change of the operator's.
void SimProgramBoard::Remember() {
    m_read = Look();
    m_seen = m_read;
    m_readOnce = true;
}

void SimProgramBoard::Apply(const SimMachine& machine) {
    if (m_model) m_model->ApplyMachine(machine);
    if (m_board && m_followCards) m_board->ServeCards(CardsOf(machine));
}

void SimProgramBoard::Attach(BoardSim& board, std::shared_ptr<SimBoardModel> model,
                             const std::optional<SimMachine>& first) {
    m_board = &board;
    m_model = std::move(model);
    // The USB boards take a pass's columns from their data pipe as the cards
    // do: the program sends ahead, so without the columns a pass would take
    // the next pass's data with its own.
    std::shared_ptr<SimProgramMachine> machine = m_machine;
    m_model->SetMachineSource([machine]() { return machine->Reload(); });
    if (first) m_model->ApplyMachine(*first);
}

bool SimProgramBoard::Follow() {
    const Fingerprint now = Look();
    const bool settled = now == m_seen;
    m_seen = now;
    // A file the program is still writing changes again before the next
    // look: only a configuration that stayed the same is read.
    if (!settled || (m_readOnce && now == m_read)) return false;
    const std::optional<SimMachine> machine = m_machine->Reload();
    Remember();
    if (machine) Apply(*machine);
    return true;
}

}  // namespace boardsim
