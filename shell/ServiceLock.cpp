/*
 * Runs the password dialog modally and returns whether it was accepted.
 */
#include "shell/ServiceLock.h"

#include "ui/machine/CDlgPasswordInput.h"

bool PassServiceLock(QWidget* parent, DialogFrame* frame) {
    CDlgPasswordInput prompt(parent, frame);
    prompt.DoModal();
    return prompt.IsAccepted();
}
