#pragma once

// The values of the printer model's lists (print modes, speeds, directions,
// strip and origin sides, ink types) are kept in the model file as they were
// written there, in Chinese, and the store and the task list keep them so.
// The windows show them in the language in use: the language module
// translates them in the context "ModelListValue", with the Chinese value as
// the source text. A value the module knows whole is shown whole; otherwise
// each blank-separated word it knows is replaced, so "720x720 3PASS 标准"
// shows as "720x720 3PASS Standard". Numbers and unknown words stay.
//
// A control that shows these values maps a choice back by its index in the
// list, or by the shown text through IndexOfShown, never by comparing the
// shown text with the stored one.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace ModelListTexts {

inline constexpr const char* kContext = "ModelListValue";

QString Shown(const std::string& stored);
QStringList Shown(const std::vector<std::string>& stored);

// Index of the first entry (the last one with last set) whose shown text is
// the text; -1 when none is.
int IndexOfShown(const std::vector<std::string>& stored, const QString& shown, bool last = false);

}  // namespace ModelListTexts
