#pragma once

// The service password prompt that stands in front of the engineer's
// dialogs; true when the right password was given.

class DialogFrame;
class QWidget;

bool PassServiceLock(QWidget* parent, DialogFrame* frame);
