#include "engine/PrintFrame.h"

#include "platform/MessageBox.h"

void PrintFrame::ShowJobMessage(const std::string& text, unsigned flags) {
    platform::MessageBox(text, "Stelmar", flags);
}
