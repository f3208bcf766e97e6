#pragma once

// Edits the mask presets (the feather schemes) of "MaskDatas.ini": shows
// one, saves it (it becomes the default and is applied to the store), adds
// a copy of the default under a new name and removes a preset. Every change
// is written at once; Cancel only closes. Save refuses a number typed beyond
// what the masks take with its range, before anything is written.

#include <QDialog>
#include <functional>
#include <string>

#include "engine/mask/OneMaskConfig.h"
#include "platform/qt/FieldBinder.h"

class QComboBox;
class QLabel;
class QLineEdit;

class CDialogMaskProject : public QDialog {
    Q_OBJECT

public:
    // Asks for a new preset's name; true when the operator confirmed one.
    using NamePrompt = std::function<bool(const QString& prompt, const QString& initial,
                                          std::string& name)>;

    explicit CDialogMaskProject(QWidget* parent = nullptr);

    bool OnInitDialog();
    int DoModal() { return exec(); }

    void ShowPreset(int index, bool refill);
    void OnSave();
    void OnAddPreset();
    void OnRemovePreset();

    // Tests answer the prompt themselves.
    void SetNamePrompt(NamePrompt prompt) { m_namePrompt = std::move(prompt); }

private:
    QLineEdit* Field(const char* name) const;
    // The numeric fields, each with the range the masks take.
    void BindFields();

    // The preset shown; Save reads the numeric fields into it.
    OneMaskConfig m_shown;
    platform::qt::FieldBinder m_fields;

    NamePrompt m_namePrompt;
    QComboBox* m_pPreset = nullptr;
    QComboBox* m_pFeatherMode = nullptr;
    QComboBox* m_pFeatherBoost = nullptr;
    QComboBox* m_pSolidColor = nullptr;
    QComboBox* m_pMaskKind = nullptr;
    QLabel* m_pMaxLines = nullptr;
};
