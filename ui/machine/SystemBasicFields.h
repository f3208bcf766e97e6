#pragma once

// The values of the system settings sheet's parameters page, as data: one
// row per field with its group, caption, store key, kind and whether it is an
// engineering field (locked until "修改参数" is pressed). The store member
// behind each row is taken from the store's own key tables, so a key has one
// definition.
//
// SystemBasicValues holds the page's values between the store and the
// controls: Load copies the store into them, Store copies them back. No value
// is limited here; the store's loader keeps each key within its range when it
// reads the saved file again.

#include <span>
#include <string>
#include <vector>

#include "config/ParamKey.h"

class CGlobalParam;

enum class BasicFieldKind {
    Int,        // number in an edit
    Real,       // real number in an edit
    Text,       // text in an edit
    Choice,     // list; the selection stands for an item's value or its index
    CardCount,  // an integer shown as "%d" in an edit and read back from its start
};

struct BasicChoice {
    const char* text;
    int value;
};

struct BasicField {
    const char* group;
    const char* caption;
    const char* key;
    BasicFieldKind kind;
    bool digits;       // the edit takes digits only
    bool engineering;  // locked until "修改参数"
    std::span<const BasicChoice> choices;
    // Choice fields: the store keeps the item's value (true) or its index.
    bool byValue = false;
    // Choice fields by index: a stored value outside the list selects item 0
    // (true) or nothing.
    bool firstWhenUnknown = false;
};

// The rows, in the order the page shows them.
std::span<const BasicField> SystemBasicFields();

// The store member of a row's key: [SYSTEM] keys first, then the model keys.
const ParamKey* FindBasicKey(const char* name);

struct BasicValue {
    int number = 0;     // Int; Choice: the selection, -1 for none
    double real = 0.0;  // Real
    std::string text;   // Text, CardCount
};

class SystemBasicValues {
public:
    SystemBasicValues();

    // The store into the values: every row, the language selection and the
    // selected printer.
    void Load(const CGlobalParam& store);
    // The values into the store.
    void Store(CGlobalParam& store) const;

    std::vector<BasicValue>& Values() { return m_values; }
    const std::vector<BasicValue>& Values() const { return m_values; }
    BasicValue& Value(const char* key);

    int language = 0;  // selection of the language list
    int printer = 0;   // the selected printer (position in PrinterList)

private:
    std::vector<BasicValue> m_values;  // by row of SystemBasicFields
};
