/*
 * Builds and shows one of two modal dialogs per round, until one closes without asking for the
 * other; the stored setting picks only the first.
 */
#include "ui/machine/UvLampDialogRunner.h"

#include "config/CGlobalParam.h"
#include "ui/machine/CDialogSetLight.h"
#include "ui/machine/CUVlampContral.h"

void RunUvLampDialog(DialogFrame* frame, QWidget* parent) {
    bool older = CGlobalParam::GetInstance()->IfUseOldLightPara != 0;
    for (;;) {
        // Outlives the dialog, which is destroyed when its block ends.
        bool switched = false;
        if (older) {
            CUVlampContral dialog(frame, parent);
            dialog.DoModal();
            switched = dialog.SwitchRequested();
        } else {
            CDialogSetLight dialog(frame, parent);
            dialog.DoModal();
            switched = dialog.SwitchRequested();
        }
        if (!switched) return;
        older = !older;
    }
}
