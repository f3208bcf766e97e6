/*
 * Fills a box with the offered print modes and maps an item or a shown name back to its mode; each
 * mode from OfferedModes is also the index of its name in PrintTypeDisplayList.
 */
#include "ui/common/PrintModeList.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "config/CGlobalParam.h"
#include "tasks/PrintModeChoice.h"
#include "ui/common/ModelListTexts.h"

namespace PrintModeList {

void Fill(QComboBox* box, const CGlobalParam& param, int mode) {
    const QSignalBlocker quiet(box);
    box->clear();
    // With modes 0, 2 and 5 offered, the second item carries 2, not its position 1.
    for (const int offered : PrintModeChoice::OfferedModes(param))
        box->addItem(ModelListTexts::Shown(param.PrintTypeDisplayList[static_cast<std::size_t>(offered)]),
                     offered);
    Select(box, mode);
}

// findData gives -1 for a mode without an item, which clears the selection.
void Select(QComboBox* box, int mode) { box->setCurrentIndex(box->findData(mode)); }

int Selected(const QComboBox* box) {
    // Without this test an empty selection would read as 0, a valid list index.
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

QStringList ShownNames(const CGlobalParam& param) {
    QStringList names;
    for (const int offered : PrintModeChoice::OfferedModes(param))
        names << ModelListTexts::Shown(param.PrintTypeDisplayList[static_cast<std::size_t>(offered)]);
    return names;
}

int ModeOfShown(const CGlobalParam& param, const QString& shown, bool last) {
    int found = -1;
    for (const int offered : PrintModeChoice::OfferedModes(param)) {
        if (ModelListTexts::Shown(param.PrintTypeDisplayList[static_cast<std::size_t>(offered)]) != shown)
            continue;
        found = offered;
        if (!last) break;
    }
    return found;
}

}  // namespace PrintModeList
