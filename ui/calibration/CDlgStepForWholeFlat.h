#pragma once

// The feed correction for each 10 mm stretch of the bed (500 stretches), in
// millimetres, shown and edited in a grid; its test button saves the values
// and starts the whole-length step test print through the starter the opener
// gives (the main frame's test-print gate and thread).

#include <QDialog>
#include <functional>

class CGlobalParam;
class QTableWidget;

class CDlgStepForWholeFlat : public QDialog {
    Q_OBJECT

public:
    static constexpr int kStretches = 500;

    using TestStarter = std::function<void()>;

    explicit CDlgStepForWholeFlat(QWidget* parent = nullptr, TestStarter startTest = {});
    ~CDlgStepForWholeFlat() override;

    int DoModal() { return exec(); }

    QTableWidget* Grid() const { return m_pGrid; }

    // The grid's value column into StepForWholeFlat, then the settings saved.
    // A cell that is no number within the key's range is refused with the
    // range (false): nothing is stored.
    bool SaveValues();

    void OnOK();
    void OnTest();

private:
    void FillGrid();

    CGlobalParam* m_pParam = nullptr;
    TestStarter m_startTest;
    QTableWidget* m_pGrid = nullptr;
};
