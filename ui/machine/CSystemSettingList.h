#pragma once

// The second page of the "SYSTEM" sheet ("列表"): the list keys of the
// selected printer model, one line of text each with the items joined by
// "&". Five lists can be edited here; the others are shown for reference
// (the head lists are edited on the head table page).

#include <string>
#include <vector>

#include "platform/qt/FieldBinder.h"
#include "platform/qt/PropertyPage.h"
#include "ui/machine/SystemSheetPage.h"

class CGlobalParam;
class DialogFrame;
class QLineEdit;

class CSystemSettingList : public platform::qt::PropertyPage, public SystemSheetPage {
    Q_OBJECT

public:
    explicit CSystemSettingList(DialogFrame* frame, QWidget* parent = nullptr);
    ~CSystemSettingList() override;

    bool OnInitDialog() override;
    bool OnApply() override;
    void ReloadFromStore() override { LoadValues(); }

    // Store to texts to controls; controls to texts to store (false, with
    // nothing stored, when a text cannot be taken).
    void LoadValues();
    bool StoreValues();

    // The store key of each row, in the page's order.
    static std::vector<const char*> Keys();
    QLineEdit* Edit(const char* key) const;
    const std::string& Text(const char* key) const;

protected:
    void CreateControls() override;

private:
    int Row(const char* key) const;

    DialogFrame* m_pFrame;
    CGlobalParam* m_pParam;
    std::vector<std::string> m_texts;
    std::vector<QLineEdit*> m_edits;
    platform::qt::FieldBinder m_binder;
};
