/*
 * Gives the fallbacks for a frame that overrides none of these: each forwards directly on the
 * calling thread, and AskOfBoard keeps no record for asking again.
 */
#include "engine/PrintFrame.h"

#include "device/CVornDeviceInterface.h"
#include "platform/MessageBox.h"

std::string PrintFrame::ReasonText(const DriverJobReason& reason) const { return reason.QueueText(); }

void PrintFrame::ShowJobMessage(const std::string& text, unsigned flags) {
    platform::MessageBox(text, "Stelmar", flags);
}

void PrintFrame::AskOfBoard(CVornDeviceInterface& device, int command) { device.SendCommand(command); }
