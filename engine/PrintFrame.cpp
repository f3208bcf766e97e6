#include "engine/PrintFrame.h"

#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "platform/MessageBox.h"

std::string PrintFrame::ReasonText(const DriverJobReason& reason) const { return reason.QueueText(); }

void PrintFrame::ShowJobMessage(const std::string& text, unsigned flags) {
    platform::MessageBox(text, "Stelmar", flags);
}

void PrintFrame::SendFlashStart(CVornDeviceInterface& device) { device.SendCommand(CMD_FLASH_START); }
