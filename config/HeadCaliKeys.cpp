/*
 * Describes, as tables of keys, how the head, media, ink, calibration and feather values travel
 * between the store and two kinds of file, the model file and the calibration set. Plain values
 * use ready-made key types; lists that need filling up, capping or a special text form get a
 * codec, a pair of read and write functions. Several readers size their lists from values already
 * in the store (head count, speeds, resolutions, passes, step rows), so those must be loaded
 * first. Saving goes the other way by name: a save-order list is handed to WriteModelKeys, which
 * looks each name up in the model tables and writes it.
 */
#include "config/HeadCaliKeys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "config/CCfgFile.h"
#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"

namespace head_cali_keys {
namespace {

// Section aliases for the tables below. The model tables keep their lists under L, while the
// calibration set keeps everything under P, so the same key name can stand in both with a
// different section.
constexpr KeySection P = KeySection::Printer;
constexpr KeySection L = KeySection::PrinterList;
constexpr int kFeatherLineCount = 4;

// ---- codecs: text forms that are no plain list, and lists with a fill-up ----

// Saturates instead of overflowing: garbled head counts must not reach UB.
int SaturateToInt(double value) {
    // Both tests are negated so that a NaN, which fails every comparison, ends here as the
    // smallest int instead of reaching the cast, where it would be undefined.
    if (!(value > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(value < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Only ever lengthens: a list that already has `count` values or more stays as it is, extra values
// included. T is deduced from the list and from the value, so a list of doubles needs 0.0 or 1.0,
// not 0.
template <typename T>
void PadTo(std::vector<T>& list, int64_t count, T value) {
    // The sign is tested before the cast, because a negative count turned into size_t would ask
    // for a huge list.
    if (count > 0 && list.size() < static_cast<size_t>(count)) {
        list.resize(static_cast<size_t>(count), value);
    }
}

// Rule H, then lists 0..C-1 filled up with 0 to one value per head.
template <HoriErrTable CalibrationRecord::*Table>
void ReadHoriTable(CCfgFile& file, const std::string& section, const ParamKey& key,
                   CGlobalParam& store) {
    // Needs GroupNo and ColorNo for the head count and the speed and resolution lists for the
    // combination count. With 8 heads, 2 combinations and 10 items in the file, list 0 takes 8
    // items and list 1 takes 2 and is filled up with six zeros; the lists after them stay empty.
    HoriErrTable& table = store.*Table;
    const int heads = HeadCount(store);
    DistributeHoriItems(table, file.GetString(section, key.name), heads);
    for (int k = 0; k < HoriComboCount(store); ++k) PadTo(table[static_cast<size_t>(k)], heads, 0);
}
template <HoriErrTable CalibrationRecord::*Table>
bool WriteHoriTable(CCfgFile& file, const std::string& section, const ParamKey& key,
                    const CGlobalParam& store) {
    return file.WriteString(section, key.name, JoinHoriErrTable(store.*Table));
}
// One codec per table. The codec functions receive just the file, section, key and store, so the
// table they work on has to be fixed as a template argument.
template <HoriErrTable CalibrationRecord::*Table>
constexpr ParamKeyCodec kHoriCodec{ReadHoriTable<Table>, WriteHoriTable<Table>};

// A step table holds at least StepRowCount x PassCount values once read.
template <std::vector<int> CalibrationRecord::*Table>
void ReadStepTable(CCfgFile& file, const std::string& section, const ParamKey& key,
                   CGlobalParam& store) {
    std::vector<int>& table = store.*Table;
    CGlobalParam::ParseIntList(table, file.GetString(section, key.name), ",&");
    // The row count comes from StepPass_FeatherLinesList and the pass count from ToTalPassList, so
    // both must be loaded before a step table. Widening to 64 bits first keeps the product from
    // overflowing.
    const int64_t size = static_cast<int64_t>(StepRowCount(store)) * PassCount(store);
    // The cap limits the filling, not what the file gave. With 5 rows and 4 passes, a text of 6
    // values gets 14 zeros; a text of 25 values keeps them all.
    PadTo(table, std::min<int64_t>(size, kMaxStepValues), 0);
}
template <std::vector<int> CalibrationRecord::*Table>
bool WriteStepTable(CCfgFile& file, const std::string& section, const ParamKey& key,
                    const CGlobalParam& store) {
    // Writes exactly rows x passes values: missing ones go out as 0, and values held beyond that
    // size are not written.
    return file.WriteString(section, key.name,
                            JoinStepTable(store.*Table, StepRowCount(store), PassCount(store)));
}
template <std::vector<int> CalibrationRecord::*Table>
constexpr ParamKeyCodec kStepCodec{ReadStepTable<Table>, WriteStepTable<Table>};

// One value per head at least, missing ones 0 (VerErr, VerOffset).
template <std::vector<int> CalibrationRecord::*List>
void ReadPerHeadInts(CCfgFile& file, const std::string& section, const ParamKey& key,
                     CGlobalParam& store) {
    CGlobalParam::ParseIntList(store.*List, file.GetString(section, key.name), ",&");
    // Values beyond the head count are kept, and WritePerHeadInts writes them back.
    PadTo(store.*List, HeadCount(store), 0);
}
template <std::vector<int> CalibrationRecord::*List>
bool WritePerHeadInts(CCfgFile& file, const std::string& section, const ParamKey& key,
                      const CGlobalParam& store) {
    return file.WriteString(section, key.name, JoinIntList(store.*List, "&"));
}
template <std::vector<int> CalibrationRecord::*List>
constexpr ParamKeyCodec kPerHeadIntsCodec{ReadPerHeadInts<List>, WritePerHeadInts<List>};

// The whole-bed step list, filled up with 0.0 to `Count` values.
template <int Count>
void ReadWholeFlat(CCfgFile& file, const std::string& section, const ParamKey& key,
                   CGlobalParam& store) {
    // The text replaces the list and is then filled up to Count, which differs by file: the model
    // file and the calibration set use the two constants below. A longer list is not cut here.
    CGlobalParam::ParseDoubleList(store.StepForWholeFlat, file.GetString(section, key.name), ",&");
    PadTo(store.StepForWholeFlat, Count, 0.0);
}
bool WriteWholeFlat(CCfgFile& file, const std::string& section, const ParamKey& key,
                    const CGlobalParam& store) {
    return file.WriteString(section, key.name, JoinDoubleList(store.StepForWholeFlat, "&", 4));
}
constexpr int kModelWholeFlatSteps = 500;
constexpr int kCaliSetWholeFlatSteps = 80;
template <int Count>
constexpr ParamKeyCodec kWholeFlatCodec{ReadWholeFlat<Count>, WriteWholeFlat};

bool WriteStepRows(CCfgFile& file, const std::string& section, const ParamKey& key,
                   const CGlobalParam& store) {
    return file.WriteString(section, key.name, JoinIntList(store.StepPass_FeatherLinesList, "&"));
}

// The rows given, at most kMaxStepRows; the number of rows the file gave.
size_t ReadStepRowValues(CCfgFile& file, const std::string& section, const ParamKey& key,
                         CGlobalParam& store) {
    std::vector<int>& rows = store.StepPass_FeatherLinesList;
    CGlobalParam::ParseIntList(rows, file.GetString(section, key.name), ",&");
    // Cut before the callers add defaults, so the row count that sizes the step tables stays
    // within kMaxStepRows.
    if (rows.size() > static_cast<size_t>(kMaxStepRows)) rows.resize(kMaxStepRows);
    return rows.size();
}

// The fewest rows the list has after a read. A file that gives five or more gets no default rows
// in either reader.
constexpr size_t kMinStepRows = 5;

// GroupNo x HeadHoleNo / 32, cut to an integer.
double StepRowBase(const CGlobalParam& store) {
    // Computed in double from the first factor on, so large counts cannot overflow an int. For
    // example, 2 groups of 400 holes give 800 / 32 = 25, and 1 group of 180 holes gives 5.625, cut
    // to 5.
    return std::trunc(static_cast<double>(store.GroupNo) * store.HeadHoleNo / 32.0);
}

// Model file: missing rows become 0, 2b, 4b, 8b, 16b.
void ReadModelStepRows(CCfgFile& file, const std::string& section, const ParamKey& key,
                       CGlobalParam& store) {
    const size_t given = ReadStepRowValues(file, section, key, store);
    // Must come from `given`: after the loop below the list has at least five rows, and its size
    // no longer tells whether the file had any. A file with one to four rows does not count as
    // defaulted.
    store.StepRowsDefaulted = given == 0;
    const double base = StepRowBase(store);
    // Starts at the first row the file lacks, so given rows are kept. ldexp(base, j) is base x
    // 2^j: with base 25 an empty key gives 0, 50, 100, 200, 400, and a file with two rows gets
    // just 100, 200 and 400 added.
    for (size_t j = given; j < kMinStepRows; ++j) {
        store.StepPass_FeatherLinesList.push_back(j == 0 ? 0 : SaturateToInt(std::ldexp(base, j)));
    }
}
constexpr ParamKeyCodec kModelStepRowsCodec{ReadModelStepRows, WriteStepRows};

// Calibration set: row 0 is the current feather line, the last row one below 16b.
void ReadCaliSetStepRows(CCfgFile& file, const std::string& section, const ParamKey& key,
                         CGlobalParam& store) {
    // Unlike the model reader, this one leaves StepRowsDefaulted untouched. It also uses the
    // feather setting as the store has it at this moment, as the calibration set has no feather
    // keys of its own.
    const size_t given = ReadStepRowValues(file, section, key, store);
    const double base = StepRowBase(store);
    const FeatherSetting& feather = store.Feather;
    for (size_t j = given; j < kMinStepRows; ++j) {
        int row = 0;
        if (j == 0) {
            const int mode = feather.FeatherMode;
            // Mode 0 and a mode outside the list both leave row 0 at 0, so a store without feather
            // lines is never indexed.
            if (mode > 0 && static_cast<size_t>(mode) < feather.FeatherLinesList.size()) {
                row = feather.FeatherLinesList[static_cast<size_t>(mode)];
            }
        } else if (j < kMinStepRows - 1) {
            // Rows 1 to 3 are the same as in the model file: 2b, 4b and 8b.
            row = SaturateToInt(std::ldexp(base, static_cast<int>(j)));
        } else {
            // The subtraction is done in double and saturated afterwards. With base 25 the last
            // row is 399, where the model file's default is 400.
            row = SaturateToInt(base * 16.0 - 1.0);
        }
        store.StepPass_FeatherLinesList.push_back(row);
    }
}
constexpr ParamKeyCodec kCaliSetStepRowsCodec{ReadCaliSetStepRows, WriteStepRows};

// Exactly three test height names, else the three standard ones.
void ReadTestHeights(CCfgFile& file, const std::string& section, const ParamKey& key,
                     CGlobalParam& store) {
    SplitString(store.HoriTestHeightList, file.GetString(section, key.name), "&");
    // Just the number of names is checked, not their wording. Three entries match the 0..2 range
    // of HoriTestHeightIndex.
    if (store.HoriTestHeightList.size() != 3) store.HoriTestHeightList = {"1mm", "2mm", "3mm"};
}
bool WriteTestHeights(CCfgFile& file, const std::string& section, const ParamKey& key,
                      const CGlobalParam& store) {
    return file.WriteString(section, key.name, JoinStrings(store.HoriTestHeightList, "&"));
}
constexpr ParamKeyCodec kTestHeightsCodec{ReadTestHeights, WriteTestHeights};

// BidiErr: item k into element k; elements after the last item keep their values.
void ReadBidi(CCfgFile& file, const std::string& section, const ParamKey& key,
              CGlobalParam& store) {
    std::vector<int> items;
    // Parsed into a local list and split at "&" alone, so a short or empty text overwrites no more
    // elements than it has items.
    CGlobalParam::ParseIntList(items, file.GetString(section, key.name), "&");
    // The smaller of both sizes bounds the copy: surplus items in the file are ignored.
    const size_t count = std::min(items.size(), store.BidiErr.size());
    std::copy_n(items.begin(), count, store.BidiErr.begin());
}
bool WriteBidi(CCfgFile& file, const std::string& section, const ParamKey& key,
               const CGlobalParam& store) {
    // Copied into a vector for JoinIntList. All elements are written, including those the last
    // read left alone.
    const std::vector<int> values(store.BidiErr.begin(), store.BidiErr.end());
    return file.WriteString(section, key.name, JoinIntList(values, "&"));
}
constexpr ParamKeyCodec kBidiCodec{ReadBidi, WriteBidi};

// The integer fields of the feather setting, kept in the key's range when it has one.
template <int FeatherSetting::*Field>
void ReadFeatherInt(CCfgFile& file, const std::string& section, const ParamKey& key,
                    CGlobalParam& store) {
    // A key without a range, such as FeatherWaveLength, stores the number as read; one with a
    // range goes through ClampInt with the key's limits and its range default.
    const int value = file.GetInt(section, key.name, static_cast<int>(key.missingDefault));
    store.Feather.*Field =
        key.hasRange ? ClampInt(value, static_cast<int>(key.minimum), static_cast<int>(key.maximum),
                                static_cast<int>(key.rangeDefault))
                     : value;
}
template <int FeatherSetting::*Field>
bool WriteFeatherInt(CCfgFile& file, const std::string& section, const ParamKey& key,
                     const CGlobalParam& store) {
    return file.WriteInt(section, key.name, store.Feather.*Field);
}
template <int FeatherSetting::*Field>
constexpr ParamKeyCodec kFeatherIntCodec{ReadFeatherInt<Field>, WriteFeatherInt<Field>};
// The model's own mode and boost while a mask preset other than the first
// rules the working ones.
bool WriteOwnFeatherMode(CCfgFile& file, const std::string& section, const ParamKey& key,
                         const CGlobalParam& store) {
    // A null result means that the working setting is the model's own, and it is written as it
    // stands. Writing the working value while a preset rules would put the preset's mode into the
    // model file.
    const FeatheringValues* own = store.FeatheringToSave();
    return file.WriteInt(section, key.name, own ? own->mode : store.Feather.FeatherMode);
}
constexpr ParamKeyCodec kFeatherModeCodec{ReadFeatherInt<&FeatherSetting::FeatherMode>,
                                          WriteOwnFeatherMode};
bool WriteOwnFeatherBoost(CCfgFile& file, const std::string& section, const ParamKey& key,
                          const CGlobalParam& store) {
    const FeatheringValues* own = store.FeatheringToSave();
    return file.WriteInt(section, key.name, own ? own->boost : store.FeatherBoostMode);
}
// No reader here: the key that takes this codec is made by IntKey and already names its member and
// its 0..9 range, so just the writing differs.
constexpr ParamKeyCodec kFeatherBoostCodec{nullptr, WriteOwnFeatherBoost};
// Saved for older programs; reading FeatherLinesList fixes the count.
constexpr ParamKeyCodec kFeatherModeCountCodec{nullptr,
                                               WriteFeatherInt<&FeatherSetting::FeatherModeCount>};

// Adds a range to a codec key. ReadFeatherInt looks at hasRange, so setting the limits without it
// would have no effect. One default serves both a missing value and one out of range.
constexpr ParamKey FeatherIntKey(const char* name, KeySection section, const ParamKeyCodec& codec,
                                 int minimum, int maximum, int defaultValue) {
    ParamKey key = CodecKey(name, section, codec);
    key.hasRange = true;
    key.minimum = minimum;
    key.maximum = maximum;
    key.missingDefault = defaultValue;
    key.rangeDefault = defaultValue;
    return key;
}

// Four offsets with entry 0 = 0; saved as "0,<entry 1>,<entry 2>" (entry 3 reads back as 0).
void ReadFeatherLines(CCfgFile& file, const std::string& section, const ParamKey& key,
                      CGlobalParam& store) {
    FeatherSetting& feather = store.Feather;
    // Set whatever the file says, as the list below is always brought to at least this many
    // entries.
    feather.FeatherModeCount = kFeatherLineCount;
    CGlobalParam::ParseIntList(feather.FeatherLinesList, file.GetString(section, key.name), ",&");
    // Filling up comes first, so that entry 0 exists when it is set in the next line, even for an
    // empty text. "5,8" becomes 0, 8, 0, 0.
    PadTo(feather.FeatherLinesList, kFeatherLineCount, 0);
    feather.FeatherLinesList[0] = 0;
}
// Lines the load kept on the heads and nobody stored since go back to the
// file as it has them.
// While a mask preset other than the first rules the working lines, the
// model's own are written.
bool WriteFeatherLines(CCfgFile& file, const std::string& section, const ParamKey& key,
                       const CGlobalParam& store) {
    // Tested first, so the file's own text wins over both the model's set-aside lines and the
    // working ones.
    if (const std::string* own = store.FeatherLinesFileText())
        return file.WriteString(section, key.name, *own);
    const FeatheringValues* own = store.FeatheringToSave();
    const std::vector<int>& lines = own ? own->lines : store.Feather.FeatherLinesList;
    const auto entry = [&lines](size_t i) { return i < lines.size() ? lines[i] : 0; };
    return file.WriteString(section, key.name, JoinIntList({0, entry(1), entry(2)}, ","));
}
constexpr ParamKeyCodec kFeatherLinesCodec{ReadFeatherLines, WriteFeatherLines};

// At least two media items of seven fields each; items beyond the store's
// capacity are dropped.
constexpr size_t kMediaFields = 7;
void ReadMediaList(CCfgFile& file, const std::string& section, const ParamKey& key,
                   CGlobalParam& store) {
    std::vector<std::string>& items = store.TightenPaperList;
    SplitString(items, file.GetString(section, key.name), "&");
    // A single item counts as too few: it is dropped and both standard items take its place.
    if (items.size() < 2) items = {"0,2,30,30,30,30,0", "1,1,50,50,50,50,0"};
    if (items.size() > CGlobalParam::kMaxMediaItems) items.resize(CGlobalParam::kMaxMediaItems);
    // TightenPaperFields runs parallel to TightenPaperList, entry i holding the split fields of
    // item i. Assigning after the cap gives both the same length and drops fields of an earlier
    // load.
    store.TightenPaperFields.assign(items.size(), {});
    for (size_t i = 0; i < items.size(); ++i) {
        std::vector<std::string>& fields = store.TightenPaperFields[i];
        CGlobalParam::SplitStringToVector(fields, items[i], ",&");
        // Filled up before the join, which takes the first seven fields and would run past a
        // shorter list. "0,2,30" becomes "0,2,30,0,0,0,0". Fields after the seventh stay in the
        // split list but leave the item's text, and so the saved file.
        if (fields.size() < kMediaFields) fields.resize(kMediaFields, "0");
        items[i] = JoinStrings({fields.begin(), fields.begin() + kMediaFields}, ",");
    }
}
bool WriteMediaList(CCfgFile& file, const std::string& section, const ParamKey& key,
                    const CGlobalParam& store) {
    return file.WriteString(section, key.name, JoinStrings(store.TightenPaperList, "&"));
}
constexpr ParamKeyCodec kMediaListCodec{ReadMediaList, WriteMediaList};

// Ink correction rows of ColorNo + 2 values; items beyond the last row are dropped.
void ReadInkRows(CCfgFile& file, const std::string& section, const ParamKey& key,
                 CGlobalParam& store) {
    // Cleared first, because items are appended below and a shorter text would otherwise leave
    // rows of an earlier load.
    for (auto& row : store.VCVForInkList) row.clear();
    std::vector<double> items;
    CGlobalParam::ParseDoubleList(items, file.GetString(section, key.name), ",&");
    // Needs ColorNo loaded. A negative ColorNo counts as 0, so the length is at least 2 and the
    // division below never has a zero divisor.
    const int64_t rowLength = static_cast<int64_t>(std::max(store.ColorNo, 0)) + 2;
    for (size_t k = 0; k < items.size(); ++k) {
        // With 4 colours a row has 6 values, so item 13 goes to row 13 / 6 = 2. The last row may
        // stay short; nothing is filled up.
        const int64_t row = static_cast<int64_t>(k) / rowLength;
        // The row number never falls as k grows, so no later item could fit either.
        if (row >= CGlobalParam::kInkTypeRows) break;
        store.VCVForInkList[static_cast<size_t>(row)].push_back(items[k]);
    }
}
bool WriteInkRows(CCfgFile& file, const std::string& section, const ParamKey& key,
                  const CGlobalParam& store) {
    std::vector<double> values;
    // The rows are written as one flat run without marks between them. Reading them back into the
    // same rows relies on an unchanged ColorNo and on full rows before the last one.
    for (const auto& row : store.VCVForInkList) values.insert(values.end(), row.begin(), row.end());
    return file.WriteString(section, key.name, JoinDoubleList(values, "&", 4));
}
constexpr ParamKeyCodec kInkRowsCodec{ReadInkRows, WriteInkRows};

// One factor per head at least, missing ones 1.0.
void ReadVoltCorrection(CCfgFile& file, const std::string& section, const ParamKey& key,
                        CGlobalParam& store) {
    CGlobalParam::ParseDoubleList(store.VoltCorrectionValue, file.GetString(section, key.name),
                                  ",&");
    // The filling is 1.0 rather than 0 because these are factors: 1.0 leaves a value unchanged, 0
    // would wipe it out.
    PadTo(store.VoltCorrectionValue, HeadCount(store), 1.0);
}
bool WriteVoltCorrection(CCfgFile& file, const std::string& section, const ParamKey& key,
                         const CGlobalParam& store) {
    return file.WriteString(section, key.name, JoinDoubleList(store.VoltCorrectionValue, "&", 4));
}
constexpr ParamKeyCodec kVoltCorrectionCodec{ReadVoltCorrection, WriteVoltCorrection};

template <HoriErrTable CalibrationRecord::*Table>
constexpr ParamKey HoriKey(const char* name, KeySection section) {
    return CodecKey(name, section, kHoriCodec<Table>);
}
template <std::vector<int> CalibrationRecord::*Table>
constexpr ParamKey StepKey(const char* name, KeySection section) {
    return CodecKey(name, section, kStepCodec<Table>);
}

// ---- model file: per-head, media and ink lists ----------------------------

constexpr ParamKey kHeadListKeys[] = {
    ListKey("HeadArrayOrder", L, &CGlobalParam::HeadArrayOrder),
    ListKey("HeadPrintInkOrder", L, &CGlobalParam::HeadPrintInkOrder),
    ListKey("HeadLevelList", L, &CGlobalParam::HeadLevelList),
    ListKey("HeadHoriPosList", L, &CGlobalParam::HeadHoriPosList),
    ListKey("HeadVerPosList", L, &CGlobalParam::HeadVerPosList),
    ListKey("IsPrinted", L, &CGlobalParam::IsPrinted),
    ListKey("JetTemp", L, &CGlobalParam::JetTemp),
    ListKey("OilHeadIndexList", L, &CGlobalParam::OilHeadIndexList),
    ListKey("OilHeadsParam", L, &CGlobalParam::OilHeadsParam).SplitAt("|").JoinWith("|"),
};

// A table of its own, so that a caller can handle this key apart from the other head lists,
// through MergeBitKeys.
constexpr ParamKey kMergeBitKeys[] = {
    ListKey("MergeBit", L, &CGlobalParam::MergeBit),
};

// TightenPaperList needs a codec, since its items consist of fields that are checked and stored
// split. The others are plain lists, some with a text given for the default.
constexpr ParamKey kMediaKeys[] = {
    CodecKey("TightenPaperList", L, kMediaListCodec),
    // Millimetres across the bed, as the single keys of the first medium
    // (MediaPos, MediaWidth) and the task gaps (TaskGap) keep them.
    ListKey("PaperPosList", L, &CGlobalParam::PaperPosList, "0&0&0&0&0&0").Items(0, 99999999),
    ListKey("PaperWidthList", L, &CGlobalParam::PaperWidthList, "0&0&0&0&0&0").Items(0, 99999999),
    ListKey("MultiTaskGapHoriList", L, &CGlobalParam::MultiTaskGapHoriList, "0&0&0&0&0&0"),
    ListKey("TaskGapHoriList", L, &CGlobalParam::TaskGapHoriList, "0")
        .SplitAt(",")
        .JoinWith(",")
        .Items(0, 99999999),
    ListKey("XSpeed", L, &CGlobalParam::XSpeed, "25&25&25&25&25&25&25&25&25&25&25&25&25&25&25&25"),
    ListKey("YSpeed", L, &CGlobalParam::YSpeed, "25&25&25&25"),
};

constexpr ParamKey kInkKeys[] = {
    ListKey("InkTypeList", L, &CGlobalParam::InkTypeList),
    IntKey("InkType", L, &CGlobalParam::InkType, 0, 100, 0),
    CodecKey("VCVForInkList", L, kInkRowsCodec),
    CodecKey("VoltCorrectionValue", L, kVoltCorrectionCodec),
};

// ---- model file: calibration values and feather lines ----------------------

constexpr ParamKey kCaliScalarKeys[] = {
    IntKey("HoriTestType", P, &CGlobalParam::HoriTestType, 0, 1, 0, 1),
    IntKey("HoriTestHeightIndex", P, &CGlobalParam::HoriTestHeightIndex, 0, 2, 0),
    IntKey("CaliLineWidthHori", P, &CGlobalParam::CaliLineWidthHori, 1, 99, 1),
    IntKey("CaliLineWidthVer", P, &CGlobalParam::CaliLineWidthVer, 1, 99, 1),
    IntKey("CaliFileCurIndex", P, &CGlobalParam::CaliFileCurIndex, 0, 9999, 0),
    IntKey("AjustForMmPerPulseY", P, &CGlobalParam::AjustForMmPerPulseY, -99999, 99999, 0),
    IntKey("FeatherBoostMode", P, &CGlobalParam::FeatherBoostMode, 0, 9, 0).WithCodec(kFeatherBoostCodec),
    IntKey("XbdFeatherMode", P, &CGlobalParam::XbdFeatherMode, 0, 99, 0),
};

// The working pair is kept apart from the stored pairs below, which hold one pair for each test
// height and bit depth.
constexpr ParamKey kWorkingHoriKeys[] = {
    HoriKey<&CalibrationRecord::HoriPositiveErr>("HoriPositiveErr", L),
    HoriKey<&CalibrationRecord::HoriNagetiveErr>("HoriNagetiveErr", L),
};

constexpr ParamKey kHoriTestHeightKeys[] = {
    CodecKey("HoriTestHeightList", L, kTestHeightsCodec),
};

// StoredHoriPair picks from these twelve tables: three heights, each with a plain and a "_2bit"
// pair. A table added here also belongs in kAllHoriTables, or ClearCalibrationValues leaves it
// filled.
constexpr ParamKey kStoredHoriKeys[] = {
    HoriKey<&CalibrationRecord::HoriPositiveErr01>("HoriPositiveErr01", L),
    HoriKey<&CalibrationRecord::HoriNagetiveErr01>("HoriNagetiveErr01", L),
    HoriKey<&CalibrationRecord::HoriPositiveErr02>("HoriPositiveErr02", L),
    HoriKey<&CalibrationRecord::HoriNagetiveErr02>("HoriNagetiveErr02", L),
    HoriKey<&CalibrationRecord::HoriPositiveErr03>("HoriPositiveErr03", L),
    HoriKey<&CalibrationRecord::HoriNagetiveErr03>("HoriNagetiveErr03", L),
    HoriKey<&CalibrationRecord::HoriPositiveErr01_2bit>("HoriPositiveErr01_2bit", L),
    HoriKey<&CalibrationRecord::HoriNagetiveErr01_2bit>("HoriNagetiveErr01_2bit", L),
    HoriKey<&CalibrationRecord::HoriPositiveErr02_2bit>("HoriPositiveErr02_2bit", L),
    HoriKey<&CalibrationRecord::HoriNagetiveErr02_2bit>("HoriNagetiveErr02_2bit", L),
    HoriKey<&CalibrationRecord::HoriPositiveErr03_2bit>("HoriPositiveErr03_2bit", L),
    HoriKey<&CalibrationRecord::HoriNagetiveErr03_2bit>("HoriNagetiveErr03_2bit", L),
};

// Both lists are filled up to HeadCount, so the group and colour numbers must be in the store
// before these keys are read.
constexpr ParamKey kVerKeys[] = {
    CodecKey("VerErr", L, kPerHeadIntsCodec<&CalibrationRecord::VerErr>),
    CodecKey("VerOffset", L, kPerHeadIntsCodec<&CalibrationRecord::VerOffset>),
};

// Read this before kStepKeys and kWhiteStepKeys: the number of rows it leaves decides how far
// their tables are filled up. With no rows in the store they would get no filling at all.
constexpr ParamKey kStepRowKeys[] = {
    CodecKey("StepPass_FeatherLinesList", L, kModelStepRowsCodec),
};

constexpr ParamKey kStepKeys[] = {
    StepKey<&CalibrationRecord::StepPass>("StepPass", L),
    StepKey<&CalibrationRecord::StepPassMicro>("StepPassMicro", L),
    StepKey<&CalibrationRecord::StepPassRoller>("StepPassRoller", L),
    StepKey<&CalibrationRecord::StepPassMicroRoller>("StepPassMicroRoller", L),
};

constexpr ParamKey kWholeFlatKeys[] = {
    // A stretch's correction stays within the stretch's own 10 mm either way:
    // more would turn the feed back.
    CodecKey("StepForWholeFlat", L, kWholeFlatCodec<kModelWholeFlatSteps>).Items(-10.0, 10.0),
};

constexpr ParamKey kWhiteStepCheckKeys[] = {
    IntKey("WhiteStepCheckType", P, &CGlobalParam::WhiteStepCheckType, 0, 4, 0),
};

// Same form and same needs as kStepKeys: step rows and pass list first.
constexpr ParamKey kWhiteStepKeys[] = {
    StepKey<&CalibrationRecord::StepPass_CW>("StepPass_CW", L),
    StepKey<&CalibrationRecord::StepPassMicro_CW>("StepPassMicro_CW", L),
    StepKey<&CalibrationRecord::StepPassRoller_CW>("StepPassRoller_CW", L),
    StepKey<&CalibrationRecord::StepPassMicroRoller_CW>("StepPassMicroRoller_CW", L),
    StepKey<&CalibrationRecord::StepPass_CWC>("StepPass_CWC", L),
    StepKey<&CalibrationRecord::StepPassMicro_CWC>("StepPassMicro_CWC", L),
    StepKey<&CalibrationRecord::StepPassRoller_CWC>("StepPassRoller_CWC", L),
    StepKey<&CalibrationRecord::StepPassMicroRoller_CWC>("StepPassMicroRoller_CWC", L),
    StepKey<&CalibrationRecord::StepPass_CWKWC>("StepPass_CWKWC", L),
    StepKey<&CalibrationRecord::StepPassMicro_CWKWC>("StepPassMicro_CWKWC", L),
    StepKey<&CalibrationRecord::StepPassRoller_CWKWC>("StepPassRoller_CWKWC", L),
    StepKey<&CalibrationRecord::StepPassMicroRoller_CWKWC>("StepPassMicroRoller_CWKWC", L),
};

constexpr ParamKey kBidiKeys[] = {
    CodecKey("BidiErr", L, kBidiCodec),
};

constexpr ParamKey kFeatherKeys[] = {
    FeatherIntKey("FeatherMode", P, kFeatherModeCodec, 0, 2, 0),
    CodecKey("FeatherLinesList", L, kFeatherLinesCodec),
    CodecKey("FeatherWaveLength", P, kFeatherIntCodec<&FeatherSetting::FeatherWaveLength>),
};

constexpr ParamKey kTestPicKeys[] = {
    IntKey("NewTestPicNotUse", P, &CGlobalParam::NewTestPicNotUse, 0, 1, 0, 1),
};

// Written only: the loader fixes the count at 4.
constexpr ParamKey kSavedOnlyKeys[] = {
    CodecKey("FeatherModeCount", P, kFeatherModeCountCodec),
};

// The tables FindModelKey searches, in this order. A model key whose table is not listed here
// cannot be saved by name. kCaliSetKeys stays out, because it repeats many of these names for
// another section.
constexpr std::span<const ParamKey> kModelTables[] = {
    kHeadListKeys,    kMergeBitKeys,       kMediaKeys,          kInkKeys,       kCaliScalarKeys,
    kWorkingHoriKeys, kHoriTestHeightKeys, kStoredHoriKeys,     kVerKeys,       kStepRowKeys,
    kStepKeys,        kWholeFlatKeys,      kWhiteStepCheckKeys, kWhiteStepKeys, kBidiKeys,
    kFeatherKeys,     kTestPicKeys,        kSavedOnlyKeys,
};

// ---- model file: save runs -------------------------------------------------

constexpr const char* kMediaAndHoriSaveOrder[] = {
    "TightenPaperList",
    "HoriPositiveErr",
    "HoriNagetiveErr",
    "HoriTestHeightList",
    "HoriPositiveErr01",
    "HoriNagetiveErr01",
    "HoriPositiveErr02",
    "HoriNagetiveErr02",
    "HoriPositiveErr03",
    "HoriNagetiveErr03",
    "HoriPositiveErr01_2bit",
    "HoriNagetiveErr01_2bit",
    "HoriPositiveErr02_2bit",
    "HoriNagetiveErr02_2bit",
    "HoriPositiveErr03_2bit",
    "HoriNagetiveErr03_2bit",
    "BidiErr",
};

// Names only; each must match a key in kModelTables exactly, since the lookup happens at run time
// and a misspelt name shows up just as a failed save.
constexpr const char* kStepSaveOrder[] = {
    "VerErr",
    "StepPass_FeatherLinesList",
    "StepPass",
    "StepPassMicro",
    "StepPassRoller",
    "StepPassMicroRoller",
    "StepForWholeFlat",
    "WhiteStepCheckType",
    "StepPass_CW",
    "StepPassMicro_CW",
    "StepPassRoller_CW",
    "StepPassMicroRoller_CW",
    "StepPass_CWC",
    "StepPassMicro_CWC",
    "StepPassRoller_CWC",
    "StepPassMicroRoller_CWC",
    "StepPass_CWKWC",
    "StepPassMicro_CWKWC",
    "StepPassRoller_CWKWC",
    "StepPassMicroRoller_CWKWC",
};

constexpr const char* kInkTypeAndFeatherSaveOrder[] = {
    "InkType",           "FeatherModeCount", "FeatherMode",
    "FeatherWaveLength", "FeatherLinesList", "TaskGapHoriList",
};

constexpr const char* kMediaPlaceSaveOrder[] = {
    "PaperPosList", "PaperWidthList", "MultiTaskGapHoriList", "XSpeed", "YSpeed",
};

constexpr const char* kHeadListSaveOrder[] = {
    "HeadHoriPosList", "HeadVerPosList",    "HeadArrayOrder", "MergeBit",
    "JetTemp",         "HeadPrintInkOrder", "IsPrinted",      "OilHeadIndexList",
};

// ---- calibration-set file --------------------------------------------------

constexpr ParamKey kCaliSetKeys[] = {
    IntKeyNoRange("AjustForMmPerPulseY", P, &CGlobalParam::AjustForMmPerPulseY),
    HoriKey<&CalibrationRecord::HoriPositiveErr>("HoriPositiveErr", P),
    HoriKey<&CalibrationRecord::HoriNagetiveErr>("HoriNagetiveErr", P),
    HoriKey<&CalibrationRecord::HoriPositiveErr01>("HoriPositiveErr01", P),
    HoriKey<&CalibrationRecord::HoriNagetiveErr01>("HoriNagetiveErr01", P),
    HoriKey<&CalibrationRecord::HoriPositiveErr02>("HoriPositiveErr02", P),
    HoriKey<&CalibrationRecord::HoriNagetiveErr02>("HoriNagetiveErr02", P),
    HoriKey<&CalibrationRecord::HoriPositiveErr03>("HoriPositiveErr03", P),
    HoriKey<&CalibrationRecord::HoriNagetiveErr03>("HoriNagetiveErr03", P),
    HoriKey<&CalibrationRecord::HoriPositiveErr01_2bit>("HoriPositiveErr01_2bit", P),
    HoriKey<&CalibrationRecord::HoriNagetiveErr01_2bit>("HoriNagetiveErr01_2bit", P),
    HoriKey<&CalibrationRecord::HoriPositiveErr02_2bit>("HoriPositiveErr02_2bit", P),
    HoriKey<&CalibrationRecord::HoriNagetiveErr02_2bit>("HoriNagetiveErr02_2bit", P),
    HoriKey<&CalibrationRecord::HoriPositiveErr03_2bit>("HoriPositiveErr03_2bit", P),
    HoriKey<&CalibrationRecord::HoriNagetiveErr03_2bit>("HoriNagetiveErr03_2bit", P),
    CodecKey("StepPass_FeatherLinesList", P, kCaliSetStepRowsCodec),
    StepKey<&CalibrationRecord::StepPass>("StepPass", P),
    StepKey<&CalibrationRecord::StepPassMicro>("StepPassMicro", P),
    StepKey<&CalibrationRecord::StepPassRoller>("StepPassRoller", P),
    StepKey<&CalibrationRecord::StepPassMicroRoller>("StepPassMicroRoller", P),
    CodecKey("StepForWholeFlat", P, kWholeFlatCodec<kCaliSetWholeFlatSteps>).Items(-10.0, 10.0),
    StepKey<&CalibrationRecord::StepPass_CW>("StepPass_CW", P),
    StepKey<&CalibrationRecord::StepPassMicro_CW>("StepPassMicro_CW", P),
    StepKey<&CalibrationRecord::StepPassRoller_CW>("StepPassRoller_CW", P),
    StepKey<&CalibrationRecord::StepPassMicroRoller_CW>("StepPassMicroRoller_CW", P),
    StepKey<&CalibrationRecord::StepPass_CWC>("StepPass_CWC", P),
    StepKey<&CalibrationRecord::StepPassMicro_CWC>("StepPassMicro_CWC", P),
    StepKey<&CalibrationRecord::StepPassRoller_CWC>("StepPassRoller_CWC", P),
    StepKey<&CalibrationRecord::StepPassMicroRoller_CWC>("StepPassMicroRoller_CWC", P),
    StepKey<&CalibrationRecord::StepPass_CWKWC>("StepPass_CWKWC", P),
    StepKey<&CalibrationRecord::StepPassMicro_CWKWC>("StepPassMicro_CWKWC", P),
    StepKey<&CalibrationRecord::StepPassRoller_CWKWC>("StepPassRoller_CWKWC", P),
    StepKey<&CalibrationRecord::StepPassMicroRoller_CWKWC>("StepPassMicroRoller_CWKWC", P),
    CodecKey("VerErr", P, kPerHeadIntsCodec<&CalibrationRecord::VerErr>),
};
// Stops the build when a key is added or lost by accident; a wanted change has to change the
// number too, and usually ClearCalibrationValues with it.
static_assert(std::size(kCaliSetKeys) == 34);

// The working pair and the twelve stored tables, for ClearCalibrationValues.
constexpr HoriErrTable CalibrationRecord::*kAllHoriTables[] = {
    &CalibrationRecord::HoriPositiveErr,        &CalibrationRecord::HoriNagetiveErr,
    &CalibrationRecord::HoriPositiveErr01,      &CalibrationRecord::HoriNagetiveErr01,
    &CalibrationRecord::HoriPositiveErr02,      &CalibrationRecord::HoriNagetiveErr02,
    &CalibrationRecord::HoriPositiveErr03,      &CalibrationRecord::HoriNagetiveErr03,
    &CalibrationRecord::HoriPositiveErr01_2bit, &CalibrationRecord::HoriNagetiveErr01_2bit,
    &CalibrationRecord::HoriPositiveErr02_2bit, &CalibrationRecord::HoriNagetiveErr02_2bit,
    &CalibrationRecord::HoriPositiveErr03_2bit, &CalibrationRecord::HoriNagetiveErr03_2bit,
};

using StepTable = std::vector<int> CalibrationRecord::*;
// The step tables of both kStepKeys and kWhiteStepKeys, for clearing and for callers of
// AllStepTables. A new step table needs an entry here as well as a key.
constexpr StepTable kAllStepTables[] = {
    &CalibrationRecord::StepPass,
    &CalibrationRecord::StepPassMicro,
    &CalibrationRecord::StepPassRoller,
    &CalibrationRecord::StepPassMicroRoller,
    &CalibrationRecord::StepPass_CW,
    &CalibrationRecord::StepPassMicro_CW,
    &CalibrationRecord::StepPassRoller_CW,
    &CalibrationRecord::StepPassMicroRoller_CW,
    &CalibrationRecord::StepPass_CWC,
    &CalibrationRecord::StepPassMicro_CWC,
    &CalibrationRecord::StepPassRoller_CWC,
    &CalibrationRecord::StepPassMicroRoller_CWC,
    &CalibrationRecord::StepPass_CWKWC,
    &CalibrationRecord::StepPassMicro_CWKWC,
    &CalibrationRecord::StepPassRoller_CWKWC,
    &CalibrationRecord::StepPassMicroRoller_CWKWC,
};

}  // namespace

// The span views an array that lives as long as the program, so a caller may keep it.
std::span<std::vector<int> CalibrationRecord::*const> AllStepTables() { return kAllStepTables; }

int HeadCount(const CGlobalParam& store) {
    // Multiplied in 64 bits, so garbled numbers cannot overflow before the clamp. 2 groups of 4
    // colours give 8 heads; a negative product gives 0, which makes the fill-ups do nothing.
    const int64_t heads = static_cast<int64_t>(store.GroupNo) * store.ColorNo;
    return static_cast<int>(std::clamp<int64_t>(heads, 0, kMaxHeads));
}

int HoriComboCount(const CGlobalParam& store) {
    // One list for each pair of speed and resolution: 3 speeds and 2 resolutions give 6. The cap
    // matters because ReadHoriTable uses the result as its index limit without a further check.
    const size_t combos = store.SpeedDisplayList.size() * store.HoriPrintResolutionList.size();
    return static_cast<int>(std::min<size_t>(combos, kHoriErrLists));
}

// The limit makes the narrowing from size_t to int well defined.
int PassCount(const CGlobalParam& store) {
    return static_cast<int>(
        std::min<size_t>(store.ToTalPassList.size(), std::numeric_limits<int>::max()));
}

int StepRowCount(const CGlobalParam& store) {
    // Capped like the reader caps the list, so rows that reach the store in another way do not
    // enlarge the step tables either.
    return static_cast<int>(std::min<size_t>(store.StepPass_FeatherLinesList.size(), kMaxStepRows));
}

// These accessors hand out the tables singly, so that a loader can read them in the order their
// values depend on each other: StepRowKeys before StepKeys and WhiteStepKeys, and the machine's
// numbers before anything sized per head.
std::span<const ParamKey> HeadListKeys() { return kHeadListKeys; }
std::span<const ParamKey> MergeBitKeys() { return kMergeBitKeys; }
std::span<const ParamKey> MediaKeys() { return kMediaKeys; }
std::span<const ParamKey> InkKeys() { return kInkKeys; }
std::span<const ParamKey> CaliScalarKeys() { return kCaliScalarKeys; }
std::span<const ParamKey> WorkingHoriKeys() { return kWorkingHoriKeys; }
std::span<const ParamKey> HoriTestHeightKeys() { return kHoriTestHeightKeys; }
std::span<const ParamKey> StoredHoriKeys() { return kStoredHoriKeys; }
std::span<const ParamKey> VerKeys() { return kVerKeys; }
std::span<const ParamKey> StepRowKeys() { return kStepRowKeys; }
std::span<const ParamKey> StepKeys() { return kStepKeys; }
std::span<const ParamKey> WholeFlatKeys() { return kWholeFlatKeys; }
std::span<const ParamKey> WhiteStepCheckKeys() { return kWhiteStepCheckKeys; }
std::span<const ParamKey> WhiteStepKeys() { return kWhiteStepKeys; }
std::span<const ParamKey> BidiKeys() { return kBidiKeys; }
std::span<const ParamKey> FeatherKeys() { return kFeatherKeys; }
std::span<const ParamKey> TestPicKeys() { return kTestPicKeys; }
std::span<const ParamKey> CaliSetKeys() { return kCaliSetKeys; }

// The first match in the order of kModelTables wins. The pointer leads into a constant table and
// stays valid; an unknown name gives nullptr.
const ParamKey* FindModelKey(std::string_view name) {
    for (const auto& table : kModelTables) {
        if (const ParamKey* key = FindParamKey(table, name)) return key;
    }
    return nullptr;
}

bool WriteModelKeys(CCfgFile& file, const CGlobalParam& store, const std::string& printer,
                    std::span<const char* const> names) {
    bool ok = true;
    for (const char* name : names) {
        const ParamKey* key = FindModelKey(name);
        // `ok` stands last so that the write is still tried after an earlier failure: one bad key
        // does not keep the following ones from being saved, yet the result stays false. An
        // unknown name fails without being dereferenced.
        ok = key != nullptr && WriteParamKey(file, *key, store, printer) && ok;
    }
    return ok;
}

std::span<const char* const> MediaAndHoriSaveOrder() { return kMediaAndHoriSaveOrder; }
std::span<const char* const> StepSaveOrder() { return kStepSaveOrder; }
std::span<const char* const> InkTypeAndFeatherSaveOrder() { return kInkTypeAndFeatherSaveOrder; }
std::span<const char* const> MediaPlaceSaveOrder() { return kMediaPlaceSaveOrder; }
std::span<const char* const> HeadListSaveOrder() { return kHeadListSaveOrder; }

// Empties the lists the calibration set covers. VerOffset belongs to the record too but is not
// part of the set, so it keeps its values.
void ClearCalibrationValues(CalibrationRecord& record) {
    for (HoriErrTable CalibrationRecord::*table : kAllHoriTables) {
        // Clears the inner lists and leaves the table itself, so its number of lists does not
        // change.
        for (auto& list : record.*table) list.clear();
    }
    for (std::vector<int> CalibrationRecord::*table : kAllStepTables) (record.*table).clear();
    record.StepPass_FeatherLinesList.clear();
    record.StepForWholeFlat.clear();
    record.VerErr.clear();
}

// Gives the member pointers of a positive and negative pair, to be applied to any record. `height`
// counts from 0 and must be 0..2, as it is used directly as an index.
HoriPair StoredHoriPair(int bits, int height) {
    static constexpr HoriPair kPairs[2][3] = {
        {{&CalibrationRecord::HoriPositiveErr01, &CalibrationRecord::HoriNagetiveErr01},
         {&CalibrationRecord::HoriPositiveErr02, &CalibrationRecord::HoriNagetiveErr02},
         {&CalibrationRecord::HoriPositiveErr03, &CalibrationRecord::HoriNagetiveErr03}},
        {{&CalibrationRecord::HoriPositiveErr01_2bit, &CalibrationRecord::HoriNagetiveErr01_2bit},
         {&CalibrationRecord::HoriPositiveErr02_2bit, &CalibrationRecord::HoriNagetiveErr02_2bit},
         {&CalibrationRecord::HoriPositiveErr03_2bit, &CalibrationRecord::HoriNagetiveErr03_2bit}},
    };
    // Only 2 selects the "_2bit" row; every other bit value takes the plain one. Bits 2 and height
    // 1 give HoriPositiveErr02_2bit and HoriNagetiveErr02_2bit.
    return kPairs[bits == 2 ? 1 : 0][height];
}

void DistributeHoriItems(HoriErrTable& table, std::string_view text, int heads) {
    for (auto& list : table) list.clear();
    // Comes after the clearing, so without heads the table ends up empty, and before the division
    // below, which needs a divisor above 0.
    if (heads <= 0) return;
    std::vector<int> items;
    CGlobalParam::ParseIntList(items, text, ",&");
    const size_t perList = static_cast<size_t>(heads);
    // Bounds k / perList to the lists the table has; items beyond that are dropped.
    const size_t count = std::min(items.size(), perList * table.size());
    // Items are dealt out by their number alone, "," and "&" counting the same: with 8 heads item
    // 19 goes to list 19 / 8 = 2. A list that is too short in the text therefore pulls later items
    // forward.
    for (size_t k = 0; k < count; ++k) table[k / perList].push_back(items[k]);
}

std::string JoinHoriErrTable(const HoriErrTable& table) {
    std::vector<std::string> groups;
    groups.reserve(table.size());
    // Empty lists give an empty group too, so the text has one group for each list of the table.
    for (const auto& list : table) groups.push_back(JoinIntList(list, ","));
    return JoinStrings(groups, "&");
}

std::string JoinStepTable(const std::vector<int>& table, int rows, int passes) {
    std::vector<std::string> groups;
    for (int r = 0; r < rows; ++r) {
        // Starts as zeros, so places past the end of the table are written as 0 and every row has
        // the same length.
        std::vector<int> row(static_cast<size_t>(std::max(passes, 0)), 0);
        for (int p = 0; p < passes; ++p) {
            // The table is stored row after row. With 2 rows, 3 passes and the values 1, 2, 3, 4,
            // the value 4 has index 1 x 3 + 0 = 3, and the text becomes "1,2,3&4,0,0".
            const size_t at = static_cast<size_t>(r) * passes + p;
            if (at < table.size()) row[static_cast<size_t>(p)] = table[at];
        }
        groups.push_back(JoinIntList(row, ","));
    }
    return JoinStrings(groups, "&");
}

}  // namespace head_cali_keys
