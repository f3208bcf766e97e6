// The store's life, the order of a whole load and of the saves, and the
// system settings file with the printer choice.
#include "config/CGlobalParam.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/CIniFile.h"
#include "config/CIniFileBatch.h"
#include "config/ParamKey.h"
#include "config/StoreLock.h"
#include "config/SystemKeys.h"
#include "config/TestLog.h"
#include "config/ValueHelpers.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

namespace {

constexpr const char* kSystemFile = "stelmar.ini";
constexpr const char* kSystemListSection = "SYSTEM_LIST";

std::unique_ptr<CGlobalParam>& Instance() {
    static std::unique_ptr<CGlobalParam> instance;
    return instance;
}

std::vector<void (*)()>& StoreEnds() {
    static std::vector<void (*)()> ends;
    return ends;
}

// A warning of a load in the language in use.
std::string NoteText(const CGlobalParam::LoadNote& note) {
    return platform::FillTextArgs(platform::LoadStringRes(note.id), note.args);
}

// The warnings in one box, a line each.
void TellNotes(const std::vector<CGlobalParam::LoadNote>& notes) {
    std::string told;
    for (const CGlobalParam::LoadNote& note : notes) told += (told.empty() ? "" : "\n") + NoteText(note);
    if (!told.empty()) platform::MessageBox(told, std::string(), platform::MB_OK | platform::MB_ICONWARNING);
}

// A model file of "cfg" by its name, as the store opens it.
std::string ModelFilePath(const std::string& name) { return "\\cfg\\" + name; }

// The files of one save, "stelmar.ini" and the model file, each read once and
// replaced once. "stelmar.ini" is written before the model file is opened (a
// model file gone missing ends the program there); it is one file with the
// model file when the model lives in it.
class SaveFiles {
public:
    explicit SaveFiles(std::string modelName)
        : m_modelName(std::move(modelName)), m_system(kSystemFile) {}
    ~SaveFiles() {
        m_system.Commit();
        if (m_model) m_model->Commit();
    }
    SaveFiles(const SaveFiles&) = delete;
    SaveFiles& operator=(const SaveFiles&) = delete;

    CIniFileBatch& System() { return m_system; }
    CIniFileBatch& Model() {
        if (m_modelName == kSystemFile) return m_system;
        if (!m_model) {
            m_system.Commit();
            m_model = std::make_unique<CIniFileBatch>(m_modelName);
        }
        return *m_model;
    }

private:
    std::string m_modelName;
    CIniFileBatch m_system;
    std::unique_ptr<CIniFileBatch> m_model;
};

}  // namespace

// ---- object and lifecycle ----------------------------------------------------

CGlobalParam* CGlobalParam::GetInstance() {
    auto& instance = Instance();
    if (!instance) {
        // The loaders reach the store through this accessor, so it must be in
        // place before the first load.
        instance.reset(new CGlobalParam());
        instance->m_bHoldLoadNotes = true;
        instance->LoadParam();
        instance->m_bHoldLoadNotes = false;
    }
    return instance.get();
}

void CGlobalParam::DestroyInstance() {
    for (void (*end)() : StoreEnds()) end();
    Instance().reset();
}

void CGlobalParam::EndWithStore(void (*end)()) {
    std::vector<void (*)()>& ends = StoreEnds();
    if (std::find(ends.begin(), ends.end(), end) == ends.end()) ends.push_back(end);
}

CGlobalParam::CGlobalParam() {
    TestFolder = platform::ProgramPath("Test");
    platform::MakeFolder(TestFolder);
}

namespace {

void EmptyLists(CGlobalParam& param) {
    param.LanguageList.clear();
    param.PrinterList.clear();
    param.ModelFileNames.clear();
    param.ClearModelLists();
    param.ClearHeadCaliLists();
    param.InvalidateLookupCaches();
}

}  // namespace

// Without the lock: no other thread uses a store being destroyed, and a load
// that ends the program (no system file) still holds it when the process's
// objects are destroyed.
CGlobalParam::~CGlobalParam() { EmptyLists(*this); }

// ---- load and save order -----------------------------------------------------

bool CGlobalParam::ClearLists() {
    const auto write = StoreLock::Write();
    EmptyLists(*this);
    return true;
}

std::string CGlobalParam::ModelFileName() const {
    if (PrinterIni != "0" && FindStringIndex(ModelFileNames, PrinterIni) >= 0) {
        return ModelFilePath(PrinterIni);
    }
    return kSystemFile;
}

std::string CGlobalParam::CurrentPrinterName() const {
    if (Printer < 0 || static_cast<size_t>(Printer) >= PrinterList.size()) return std::string();
    return PrinterList[static_cast<size_t>(Printer)];
}

bool CGlobalParam::LoadParam() {
    // A warning the load finds waits until the lock is given back: a box
    // shown under it would hold the board's threads while the operator reads.
    const bool callerHolds = std::exchange(m_bHoldLoadNotes, true);
    {
        // The board's threads take their copies meanwhile: they see the last
        // model or the next one whole, never a field of one beside one of the other.
        const auto write = StoreLock::Write();
        // The file holds the model's own feathering: what a preset made of
        // the last model's is the preset's to make again (m_afterLoad).
        m_ownFeathering.reset();
        EmptyLists(*this);
        {
            CIniFile systemFile(kSystemFile);
            LoadSystemParam(systemFile);
        }
        CIniFile modelFile(ModelFileName());
        LoadPrinterParam(modelFile);
    }
    if (m_afterLoad) m_afterLoad();
    m_bHoldLoadNotes = callerHolds;
    if (!callerHolds) ShowHeldLoadNotes();
    return true;
}

void CGlobalParam::WarnOfLoad(const std::vector<LoadNote>& notes) {
    if (notes.empty()) return;
    for (const LoadNote& note : notes) WriteTestLog("param.log", NoteText(note), true);
    if (m_bHoldLoadNotes) {
        m_heldLoadNotes.insert(m_heldLoadNotes.end(), notes.begin(), notes.end());
        return;
    }
    TellNotes(notes);
}

void CGlobalParam::ShowHeldLoadNotes() {
    const std::vector<LoadNote> held = std::exchange(m_heldLoadNotes, {});
    TellNotes(held);
}

// The saves hold the store's write lock: the print and test-print threads
// change fields meanwhile, a file holds one state whole, and a save brings
// some fields into line with the rest as it writes them (no white printed
// without white channels, the roller's or table's origin).
bool CGlobalParam::SaveSystemParam() {
    const auto write = StoreLock::Write();
    CIniFileBatch systemFile(kSystemFile);
    WriteSystemKeys(systemFile);
    systemFile.Commit();
    return true;
}

bool CGlobalParam::SaveParam() {
    const auto write = StoreLock::Write();
    SaveFiles files(ModelFileName());
    WriteSystemKeys(files.System());
    SavePrinterParam(files.Model());
    return true;
}

bool CGlobalParam::SaveBoardParam() {
    const auto write = StoreLock::Write();
    SaveFiles files(ModelFileName());
    WriteSystemKeys(files.System());
    if (SaveHardwareParam(files.Model())) SaveListParam(files.Model());
    return true;
}

bool CGlobalParam::SaveOriginParams() {
    const auto write = StoreLock::Write();
    const std::string printer = CurrentPrinterName();
    SaveFiles files(ModelFileName());
    WriteSystemKeys(files.System());
    if (!printer.empty()) WriteOriginKeys(files.Model(), *this, printer);
    return true;
}

// ---- system settings file ----------------------------------------------------

bool CGlobalParam::LoadSystemParam(CCfgFile& systemFile) {
    ReadParamKeys(systemFile, SystemReadKeys(), *this, std::string());
    SplitString(LanguageList, systemFile.GetString(kSystemListSection, "LanguageList"), "&");

    ModelFileNames = platform::ListFiles(platform::ProgramPath("cfg"), ".ini");
    // assign(): GCC 12 at -O2 warns wrongly (-Wrestrict) about = "0" here.
    if (PrinterIni != "0" && FindStringIndex(ModelFileNames, PrinterIni) < 0) PrinterIni.assign(1, '0');

    if (PrinterIni != "0") {
        CIniFile modelFile(ModelFilePath(PrinterIni));
        SplitString(PrinterList, modelFile.GetString(kSystemListSection, "PrinterList"), "&");
    } else {
        SplitString(PrinterList, systemFile.GetString(kSystemListSection, "PrinterList"), "&");
    }
    if (Printer < 0 || static_cast<size_t>(Printer) >= PrinterList.size()) Printer = 0;
    return true;
}

bool CGlobalParam::WriteSystemKeys(CCfgFile& systemFile) {
    WriteParamKeys(systemFile, SystemWriteKeys(), *this, std::string());
    return true;
}

// ---- printer choice ------------------------------------------------------------

namespace {

// The name cut before its first digit, "-" or "_"; empty when it holds none or
// begins with one.
std::string SeriesFromName(const std::string& name) {
    const size_t cut = name.find_first_of("0123456789-_");
    if (cut == std::string::npos) return std::string();
    return name.substr(0, cut);
}

PrinterModelInfo ReadPrinterInfo(CCfgFile& file, const std::string& name,
                                 const std::string& modelFile, int position) {
    PrinterModelInfo info;
    info.PrinterName = name;
    info.PrinterSeries =
        StringOrDefault(file.GetString(name, "PrinterSeries"), SeriesFromName(name));
    info.HeadManufacturer = StringOrDefault(file.GetString(name, "HeadManufacturer"), "N/A");
    info.OneDropVol = StringOrDefault(file.GetString(name, "OneDropVol"), "N/A");
    const int colorNo = file.GetInt(name, "ColorNo", 0);
    const int whiteColorNo = file.GetInt(name, "WhiteColorNo", 0);
    info.HeadCount = file.GetInt(name, "GroupNo", 0) * colorNo;
    info.WhiteHeadNo = file.GetInt(name, "WhiteHeadNo", 0);
    // White channels count as one colour on the 8- and 10-channel layouts.
    const bool whiteAsOne = (colorNo == 8 && whiteColorNo != 0) || colorNo == 10;
    info.ColorCount = whiteAsOne ? colorNo - whiteColorNo + 1 : colorNo;
    info.ModelFile = modelFile;
    info.Position = position;
    return info;
}

void AppendPrinters(CCfgFile& file, const std::string& modelFile,
                    std::vector<PrinterModelInfo>& entries) {
    std::vector<std::string> names;
    SplitString(names, file.GetString(kSystemListSection, "PrinterList"), "&");
    for (size_t i = 0; i < names.size(); ++i) {
        entries.push_back(ReadPrinterInfo(file, names[i], modelFile, static_cast<int>(i)));
    }
}

}  // namespace

bool CGlobalParam::LoadPrinterList(std::vector<PrinterModelInfo>& entries) {
    entries.clear();
    {
        CIniFile systemFile(kSystemFile);
        AppendPrinters(systemFile, "0", entries);
    }
    for (const std::string& name : ModelFileNames) {
        CIniFile modelFile(ModelFilePath(name));
        AppendPrinters(modelFile, name, entries);
    }
    return true;
}

bool CGlobalParam::SwitchPrinter(int position) {
    {
        const auto write = StoreLock::Write();
        Printer = position;
    }
    SaveSystemParam();
    ClearLists();
    return LoadParam();
}

bool CGlobalParam::SwitchPrinterModel(const std::string& name) {
    std::vector<PrinterModelInfo> entries;
    LoadPrinterList(entries);
    const PrinterModelInfo* chosen = nullptr;
    for (const PrinterModelInfo& entry : entries) {
        if (entry.PrinterName == name) {
            chosen = &entry;
            break;
        }
    }
    if (chosen == nullptr) return false;
    SaveBoardParam();
    SaveParam();
    {
        const auto write = StoreLock::Write();
        PrinterIni = chosen->ModelFile;
        Printer = chosen->Position;
    }
    SaveSystemParam();
    ClearLists();
    return LoadParam();
}

// ---- list texts ----------------------------------------------------------------

namespace {

template <typename T, typename Parse>
void ParseNumbers(std::vector<T>& list, std::string_view text, std::string_view separators,
                  Parse parse) {
    std::vector<std::string> items;
    SplitString(items, text, separators);
    list.clear();
    list.reserve(items.size());
    for (const std::string& item : items) list.push_back(parse(item));
}

}  // namespace

bool CGlobalParam::ParseIntList(std::vector<int>& list, std::string_view text,
                                std::string_view separators) {
    ParseNumbers(list, text, separators, platform::ParseIntPrefix);
    return true;
}

bool CGlobalParam::ParseDoubleList(std::vector<double>& list, std::string_view text,
                                   std::string_view separators) {
    ParseNumbers(list, text, separators, platform::ParseDoublePrefix);
    return true;
}
