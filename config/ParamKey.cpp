/*
 * Moves values between a configuration file and the members of the store, as ParamKey records
 * direct. The table functions pass each record to the single-key functions, which work out the
 * section name and then hand over to the key's codec or to the plain member form. The plain form
 * visits the member variant with KeyReader or KeyWriter, whose overloads pick the conversion by
 * the member's type. Both visitors hold only references, so they must not outlive the call that
 * builds them.
 */
#include "config/ParamKey.h"

#include "config/CCfgFile.h"
#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"
#include "platform/TextUtil.h"

namespace {

// Reads one key into the member; the overloads pick the kind.
struct KeyReader {
    CCfgFile& file;
    const std::string& section;
    const ParamKey& key;
    CGlobalParam& store;

    std::string Text() const {
        std::string text = file.GetString(section, key.name);
        if (text.empty() && key.defaultText != nullptr) text = key.defaultText;
        return text;
    }

    // A key without a member leaves the store untouched; std::visit needs an overload for every
    // alternative of the variant.
    void operator()(std::monostate) const {}
    void operator()(IntMember m) const {
        const int value = file.GetInt(section, key.name, static_cast<int>(key.missingDefault));
        // The bounds are held as doubles, which carry an int exactly, so the casts lose nothing.
        // With range 1 to 99 and range default 1, a value of 150 becomes 1, not 99.
        store.*m = key.hasRange && !key.keptAsRead
                       ? ClampInt(value, static_cast<int>(key.minimum),
                                  static_cast<int>(key.maximum), static_cast<int>(key.rangeDefault))
                       : value;
    }
    void operator()(RealMember m) const {
        const double value = file.GetDouble(section, key.name);
        // missingDefault plays no part here: a missing key gives 0.0, which becomes rangeDefault
        // if the minimum lies above zero.
        store.*m =
            key.hasRange && !key.keptAsRead ? ClampDouble(value, key.minimum, key.maximum, key.rangeDefault) : value;
    }
    void operator()(TextMember m) const { store.*m = Text(); }
    void operator()(TextListMember m) const {
        SplitString(store.*m, Text(), ParamKeySplitSet(key));
    }
    void operator()(IntListMember m) const {
        CGlobalParam::ParseIntList(store.*m, Text(), ParamKeySplitSet(key));
    }
    void operator()(RealListMember m) const {
        CGlobalParam::ParseDoubleList(store.*m, Text(), ParamKeySplitSet(key));
    }
};

// The text form of one key's member, as the reader reads it back.
struct KeyWriter {
    CCfgFile& file;
    const std::string& section;
    const ParamKey& key;
    const CGlobalParam& store;

    // Nothing is written, and the false makes WriteParamKeys report failure for a table holding
    // such a key without a codec write function.
    bool operator()(std::monostate) const { return false; }
    bool operator()(IntMember m) const { return file.WriteInt(section, key.name, store.*m); }
    bool operator()(RealMember m) const {
        if (key.realForm == RealForm::FormatDouble) {
            return file.WriteString(section, key.name, FormatDouble(store.*m, key.decimals));
        }
        return file.WriteDouble(section, key.name, store.*m, key.decimals);
    }
    bool operator()(TextMember m) const { return file.WriteString(section, key.name, store.*m); }
    // joinWith must be one of the separators in ParamKeySplitSet, or the saved list won't split
    // into the same items when read.
    bool operator()(TextListMember m) const {
        return file.WriteString(section, key.name, JoinStrings(store.*m, key.joinWith));
    }
    bool operator()(IntListMember m) const {
        return file.WriteString(section, key.name, JoinIntList(store.*m, key.joinWith));
    }
    bool operator()(RealListMember m) const {
        return file.WriteString(section, key.name,
                                JoinDoubleList(store.*m, key.joinWith, key.decimals));
    }
};

}  // namespace

std::string ParamKeySectionName(KeySection section, const std::string& printer) {
    switch (section) {
        case KeySection::System:
            return "SYSTEM";
        case KeySection::Printer:
            return printer;
        case KeySection::PrinterList:
            return printer + "_LIST";
    }
    return printer;
}

const char* ParamKeySplitSet(const ParamKey& key) {
    if (key.splitAt != nullptr) return key.splitAt;
    // Commas stay inside the items of a text list: "a,b&c" splits into "a,b" and "c", while a
    // number list "1,2&3" splits into three.
    return std::holds_alternative<TextListMember>(key.member) ? "&" : ",&";
}

void ReadParamKeyMember(CCfgFile& file, const std::string& section, const ParamKey& key,
                        CGlobalParam& store) {
    std::visit(KeyReader{file, section, key, store}, key.member);
}

bool WriteParamKeyMember(CCfgFile& file, const std::string& section, const ParamKey& key,
                         const CGlobalParam& store) {
    return std::visit(KeyWriter{file, section, key, store}, key.member);
}

void ReadParamKey(CCfgFile& file, const ParamKey& key, CGlobalParam& store,
                  const std::string& printer) {
    const std::string section = ParamKeySectionName(key.section, printer);
    // A codec that wants the plain form must call ReadParamKeyMember; calling ReadParamKey with
    // the same key would come straight back to the codec without end.
    if (key.codec != nullptr && key.codec->read != nullptr) {
        key.codec->read(file, section, key, store);
        return;
    }
    ReadParamKeyMember(file, section, key, store);
}

bool WriteParamKey(CCfgFile& file, const ParamKey& key, const CGlobalParam& store,
                   const std::string& printer) {
    const std::string section = ParamKeySectionName(key.section, printer);
    if (key.codec != nullptr && key.codec->write != nullptr) {
        return key.codec->write(file, section, key, store);
    }
    return WriteParamKeyMember(file, section, key, store);
}

void ReadParamKeys(CCfgFile& file, std::span<const ParamKey> keys, CGlobalParam& store,
                   const std::string& printer) {
    // Table order matters to a codec that depends on another key: that key must stand earlier for
    // its new value to be in the store.
    for (const ParamKey& key : keys) ReadParamKey(file, key, store, printer);
}

bool WriteParamKeys(CCfgFile& file, std::span<const ParamKey> keys, const CGlobalParam& store,
                    const std::string& printer) {
    bool ok = true;
    // The write stands left of && so that it still runs once ok is false; swapped, the first
    // failure would skip the remaining keys.
    for (const ParamKey& key : keys) ok = WriteParamKey(file, key, store, printer) && ok;
    return ok;
}

const ParamKey* FindParamKey(std::span<const ParamKey> keys, std::string_view name) {
    const std::string_view wanted = platform::TrimBlanks(name);
    for (const ParamKey& key : keys) {
        // The first match wins if names repeat, and the pointer leads into the caller's table, so
        // it is valid only as long as that is.
        if (platform::EqualsNoCase(platform::TrimBlanks(key.name), wanted)) return &key;
    }
    return nullptr;
}
