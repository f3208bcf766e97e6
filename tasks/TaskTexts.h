#pragma once

// Texts of the task list by string id: the language module's text when it
// has one, else the task list's own Chinese text.

#include <string>

namespace TaskTexts {

std::string Text(int id);

}  // namespace TaskTexts
