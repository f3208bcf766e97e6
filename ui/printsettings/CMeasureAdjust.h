#pragma once

// The left and right correction of one measured-media slot of the origin
// page ("修正"), each an edit with up-down arrows over -50..50. OK writes
// both to the store and saves it; values outside -50..50 are refused with a
// message and stored as 0.

#include <QDialog>

class CGlobalParam;
class QLineEdit;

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
    QLineEdit* m_pLeft = nullptr;  // the edits of the two spin fields
    QLineEdit* m_pRight = nullptr;
};
