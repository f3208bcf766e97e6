#pragma once

// Runs the UV lamp dialog that IfUseOldLightPara names (the older margin
// dialog when it is not 0, else the newer delay dialog) and, when the
// operator switches from one to the other, the other one in its place.

class DialogFrame;
class QWidget;

void RunUvLampDialog(DialogFrame* frame, QWidget* parent);
