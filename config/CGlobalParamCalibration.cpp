// Calibration values of the printer model file, the horizontal tables and the
// calibration packet.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "config/CCfgFile.h"
#include "config/CGlobalParam.h"
#include "config/HeadCaliKeys.h"
#include "config/ParamKey.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace keys = head_cali_keys;

namespace {

// Moves calibration values between the printer model file, the lists in the store and a byte
// packet. On loading, the horizontal errors in use are overlaid with the stored pair that fits the
// dot depth and test height; StoreHoriErrTables copies them the other way, and PackCaliData sends
// the low bytes of the lists in use. Feather lines have two further states: the file's own text,
// kept when a line had to be clamped, and a set-aside copy of the feathering that
// OwnFeatheringBack restores. Step tables must be loaded before LoadMergeBitAndFeather, which may
// swap their rows.
constexpr int kIdsCaliPacketTooLong = 132;
// A feather line of the model file beyond the heads' rows, and what is used.
constexpr int kIdsFeatherLinesOffHeads = 62563;

// Copies the pair entry by entry over the lists in use: list k only when the
// working forward list k has entries, entries i below its length. Entries
// missing on either side are left alone; no list changes its length.
void CopyHoriPair(const HoriErrTable& fromForward, const HoriErrTable& fromReverse,
                  HoriErrTable& toForward, HoriErrTable& toReverse, const HoriErrTable& working) {
    // In SelectHoriErrTables the target forward table is also the working one; that is sound
    // because entries are overwritten and lengths stay fixed. With 8 working entries and 6 stored
    // ones, entries 0 to 5 are copied and 6 and 7 keep their values.
    for (size_t k = 0; k < working.size(); ++k) {
        const size_t count = working[k].size();
        for (size_t i = 0; i < count; ++i) {
            if (i < fromForward[k].size() && i < toForward[k].size()) {
                toForward[k][i] = fromForward[k][i];
            }
            if (i < fromReverse[k].size() && i < toReverse[k].size()) {
                toReverse[k][i] = fromReverse[k][i];
            }
        }
    }
}

// Keeps the low 8 bits, so -1 becomes 255 and 300 becomes 44; an index past the end gives 0.
uint8_t LowByte(const std::vector<int32_t>& list, size_t index) {
    return index < list.size() ? static_cast<uint8_t>(list[index]) : 0;
}

}  // namespace

void CGlobalParam::LoadCalibrationScalars(CCfgFile& file, const std::string& printer) {
    ReadParamKeys(file, keys::CaliScalarKeys(), *this, printer);
}

// The order matters: the selection needs the stored pairs and the lengths of the working lists, so
// it runs after both are read. With a dot depth other than 1 or 2 the working pair stays as read.
void CGlobalParam::LoadCalibrationLists(CCfgFile& file, const std::string& printer) {
    ReadParamKeys(file, keys::WorkingHoriKeys(), *this, printer);
    ReadParamKeys(file, keys::HoriTestHeightKeys(), *this, printer);
    ReadParamKeys(file, keys::StoredHoriKeys(), *this, printer);
    // The model file's working pair follows the stored pair of its own dot depth.
    if (BitsPerPixel == 1 || BitsPerPixel == 2) SelectHoriErrTables(BitsPerPixel);
    ReadParamKeys(file, keys::VerKeys(), *this, printer);
    ReadParamKeys(file, keys::StepRowKeys(), *this, printer);
    ReadParamKeys(file, keys::StepKeys(), *this, printer);
    ReadParamKeys(file, keys::WholeFlatKeys(), *this, printer);
    ReadParamKeys(file, keys::WhiteStepCheckKeys(), *this, printer);
    ReadParamKeys(file, keys::WhiteStepKeys(), *this, printer);
    ReadParamKeys(file, keys::BidiKeys(), *this, printer);
}

void CGlobalParam::LoadMergeBitAndFeather(CCfgFile& file, const std::string& printer) {
    ReadParamKeys(file, keys::MergeBitKeys(), *this, printer);
    ReadParamKeys(file, keys::FeatherKeys(), *this, printer);
    if (!StepRowsDefaulted) return;

    // Made-up step rows: put the row nearest to the current feather line first.
    const std::vector<int>& lines = Feather.FeatherLinesList;
    const int mode = Feather.FeatherMode;
    if (mode < 0 || static_cast<size_t>(mode) >= lines.size()) return;
    // Held in 64 bits so that the differences below cannot overflow an int.
    const int64_t target = lines[static_cast<size_t>(mode)];
    if (target == 0 || StepPass_FeatherLinesList.empty()) return;
    size_t nearest = 0;
    for (size_t k = 1; k < StepPass_FeatherLinesList.size(); ++k) {
        // The strict comparison lets the earlier row win a tie. For target 100, rows 0, 50, 120
        // give row 2, which is swapped with row 0; rows 90, 110 give row 0 and nothing moves.
        if (std::llabs(StepPass_FeatherLinesList[k] - target) <
            std::llabs(StepPass_FeatherLinesList[nearest] - target)) {
            nearest = k;
        }
    }
    if (nearest != 0) SwapStepTableRows(0, static_cast<int>(nearest));
}

// Half of all nozzle rows, multiplied in 64 bits and clamped to the int range: 1280 holes in 4
// groups give 2560, a negative product gives 0.
int CGlobalParam::MaxFeatherLines() const {
    const int64_t rows = static_cast<int64_t>(HeadHoleNo) * GroupNo / 2;
    return static_cast<int>(std::clamp<int64_t>(rows, 0, std::numeric_limits<int>::max()));
}

void CGlobalParam::KeepFeatherLinesOnHeads(CCfgFile& file, const std::string& printer) {
    // Drops the text kept by an earlier load, so that it cannot outlive a file whose lines all
    // fit.
    m_featherLinesOfFile.Forget();
    const int most = MaxFeatherLines();
    std::vector<int>& lines = Feather.FeatherLinesList;
    std::vector<LoadNote> notes;
    // Entry 0 is neither checked nor changed.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int value = lines[i];
        if (value >= 0 && value <= most) continue;
        // With a limit of 2560, a line of 3000 becomes 2560 and one of -5 becomes 0.
        lines[i] = std::clamp(value, 0, most);
        notes.push_back({kIdsFeatherLinesOffHeads,
                         {"FeatherLinesList", std::to_string(i), std::to_string(value),
                          std::to_string(most), std::to_string(lines[i])}});
    }
    if (notes.empty()) return;
    // The heads print with the kept lines; the file keeps its own until
    // the operator stores feather lines, as the warning asks.
    const ParamKey& key = *FindParamKey(keys::FeatherKeys(), "FeatherLinesList");
    m_featherLinesOfFile.Replaced(file.GetString(ParamKeySectionName(key.section, printer), key.name), lines);
    WarnOfLoad(notes);
}

void CGlobalParam::FeatherLinesStored() { m_featherLinesOfFile.Forget(); }

// While a copy is set aside, its lines and not the working ones decide what text is returned.
const std::string* CGlobalParam::FeatherLinesFileText() const {
    return m_featherLinesOfFile.TextToSave(m_ownFeathering ? m_ownFeathering->lines
                                                           : Feather.FeatherLinesList);
}

FeatheringValues CGlobalParam::WorkingFeathering() const {
    return {Feather.FeatherMode, FeatherBoostMode, Feather.FeatherLinesList, SolidColorMode};
}

// Only the first call takes a copy; a repeated call must not overwrite it with values changed
// since.
void CGlobalParam::KeepOwnFeathering() {
    if (!m_ownFeathering) m_ownFeathering = WorkingFeathering();
}

// Ends the set-aside state as well as restoring the four values, so a second call does nothing.
void CGlobalParam::OwnFeatheringBack() {
    if (!m_ownFeathering) return;
    const FeatheringValues own = std::move(*m_ownFeathering);
    m_ownFeathering.reset();
    Feather.FeatherMode = own.mode;
    FeatherBoostMode = own.boost;
    Feather.FeatherLinesList = own.lines;
    SolidColorMode = own.solidColor;
}

FeatheringValues CGlobalParam::OwnFeathering() const {
    return m_ownFeathering ? *m_ownFeathering : WorkingFeathering();
}

// Null means that nothing is set aside. The pointer refers to the member itself and is no longer
// valid after OwnFeatheringBack.
const FeatheringValues* CGlobalParam::FeatheringToSave() const {
    return m_ownFeathering ? &*m_ownFeathering : nullptr;
}

// One step is held at a time; a later call replaces it.
void CGlobalParam::AfterEachLoad(void (*step)()) { m_afterLoad = step; }

void CGlobalParam::LoadTestPicSwitch(CCfgFile& file, const std::string& printer) {
    ReadParamKeys(file, keys::TestPicKeys(), *this, printer);
}

void CGlobalParam::SaveMediaAndHoriKeys(CCfgFile& file, const std::string& printer) {
    keys::WriteModelKeys(file, *this, printer, keys::MediaAndHoriSaveOrder());
}

void CGlobalParam::SaveStepKeys(CCfgFile& file, const std::string& printer) {
    keys::WriteModelKeys(file, *this, printer, keys::StepSaveOrder());
}

void CGlobalParam::SaveInkTypeAndFeatherKeys(CCfgFile& file, const std::string& printer) {
    keys::WriteModelKeys(file, *this, printer, keys::InkTypeAndFeatherSaveOrder());
}

// A row is a run of one entry per pass: with 4 passes, swapping rows 0 and 2 exchanges entries 0
// to 3 with 8 to 11. Where a table is too short for either entry, that pair is left alone.
void CGlobalParam::SwapStepTableRows(int a, int b) {
    const int64_t passes = keys::PassCount(*this);
    if (a < 0 || b < 0) return;
    for (std::vector<int> CalibrationRecord::*member : keys::AllStepTables()) {
        std::vector<int>& table = this->*member;
        for (int64_t p = 0; p < passes; ++p) {
            const auto at = static_cast<size_t>(a * passes + p);
            const auto bt = static_cast<size_t>(b * passes + p);
            if (at < table.size() && bt < table.size()) std::swap(table[at], table[bt]);
        }
    }
}

// Depth 0 counts as 1 bit. Any other depth but 1 selects the 2-bit pair, and only if the store
// itself is at 2 bits; otherwise the working pair is unchanged.
void CGlobalParam::SelectHoriErrTables(int bitsPerDot) {
    int bits = 0;
    if (bitsPerDot == 0 || bitsPerDot == 1) {
        bits = 1;
    } else if (BitsPerPixel == 2) {
        bits = 2;
    }
    if (bits == 0 || HoriTestHeightIndex < 0 || HoriTestHeightIndex > 2) return;
    const keys::HoriPair pair = keys::StoredHoriPair(bits, HoriTestHeightIndex);
    CopyHoriPair(this->*pair.forward, this->*pair.reverse, HoriPositiveErr, HoriNagetiveErr,
                 HoriPositiveErr);
}

// The reverse of SelectHoriErrTables, for the store's own depth. Working entries beyond the stored
// list's length are not kept.
void CGlobalParam::StoreHoriErrTables() {
    if (BitsPerPixel != 1 && BitsPerPixel != 2) return;
    if (HoriTestHeightIndex < 0 || HoriTestHeightIndex > 2) return;
    const keys::HoriPair pair = keys::StoredHoriPair(BitsPerPixel, HoriTestHeightIndex);
    CopyHoriPair(HoriPositiveErr, HoriNagetiveErr, this->*pair.forward, this->*pair.reverse,
                 HoriPositiveErr);
}

// On entry size is the room in the buffer, on success the bytes used; on failure neither is
// touched.
bool CGlobalParam::PackCaliData(uint8_t* buffer, int& size) {
    const int64_t heads = keys::HeadCount(*this);
    const int64_t combos = keys::HoriComboCount(*this);
    const int64_t passes = keys::PassCount(*this);
    const int64_t length = 2 * (heads * combos + passes);
    if (buffer == nullptr || size < length) {
        platform::MessageBox(platform::LoadStringRes(kIdsCaliPacketTooLong), std::string(),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return false;
    }
    // Layout: reverse errors, forward errors, StepPass, StepPassMicro. With 2 heads, 4 combos and
    // 3 passes these start at bytes 0, 8, 16 and 19, 22 bytes in all.
    const int64_t half = heads * combos;
    for (int64_t i = 0; i < heads; ++i) {
        for (int64_t k = 0; k < combos; ++k) {
            const auto head = static_cast<size_t>(i);
            // The tables are indexed by combo and then head, the packet runs head by head: head 1,
            // combo 2 of 4 goes to byte 6.
            buffer[i * combos + k] = LowByte(HoriNagetiveErr[static_cast<size_t>(k)], head);
            buffer[half + i * combos + k] = LowByte(HoriPositiveErr[static_cast<size_t>(k)], head);
        }
    }
    for (int64_t p = 0; p < passes; ++p) {
        buffer[2 * half + p] = LowByte(StepPass, static_cast<size_t>(p));
        buffer[2 * half + passes + p] = LowByte(StepPassMicro, static_cast<size_t>(p));
    }
    size = static_cast<int>(length);
    return true;
}
