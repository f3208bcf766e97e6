#pragma once

// The left and right correction of one measured-media slot of the origin
// page ("修正"), each an edit with up-down arrows over -50..50. OK writes
// both to the store and saves it; a value typed outside -50..50 is refused
// with the range, and the slot keeps what it had.

#include <QDialog>

class CGlobalParam;

namespace platform::qt {
class TypedSpinBox;
}

class CMeasureAdjust : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLimit = 50;

    // slot: 1..6; another slot shows and stores nothing.
    CMeasureAdjust(int slot, QWidget* parent = nullptr);

    int DoModal() { return exec(); }
    void OnOkButton();

private:
    int m_nSlot;
    CGlobalParam* m_pParam;
    platform::qt::TypedSpinBox* m_pLeft = nullptr;
    platform::qt::TypedSpinBox* m_pRight = nullptr;
};
