#pragma once

// One page of a PropertySheet, standing in for the framework's property
// page. Its controls are made when the page is first shown (CreateControls,
// then OnInitDialog), as a template-based page is; a page never shown has no
// controls, and the sheet neither asks it to store nor to cancel.
//
// A page keeps its logic in plain methods (load the store into the controls,
// store them back); the sheet only calls the hooks below.
//
// Nothing changes unless the operator changed it: the page remembers what
// each of its controls showed once it was loaded (ShownValues, which reads
// every kind of input control), and the sheet lets a page store only when
// one of them now shows something else. A page may store a value only when
// its own control changed (ControlChanged).

#include <QString>
#include <QWidget>

#include "platform/qt/ShownValues.h"

namespace platform::qt {

class PropertySheet;

class PropertyPage : public QWidget {
    Q_OBJECT

public:
    explicit PropertyPage(const QString& caption, QWidget* parent = nullptr);
    ~PropertyPage() override;

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    // Makes the controls once and runs OnInitDialog; true when created.
    bool EnsureCreated();
    // Makes the controls once without loading them, so that the sheet can
    // measure the page before it is shown.
    void EnsureControls();
    bool IsCreated() const { return m_bCreated; }

    // The sheet's Apply button follows the pages' modified flags.
    void SetModified(bool modified = true);
    bool IsModified() const { return m_bModified; }

    PropertySheet* GetParentSheet() const { return m_pSheet; }

    // Takes what the controls show now as what the page loaded: after
    // creation, after a reload from the store and after the page stored.
    void RememberShownValues();
    // The control (any input control of the page) shows something other
    // than what the page loaded.
    bool ControlChanged(const QWidget* control) const;
    bool ControlsChanged() const;
    // Whether OK or Apply has anything of this page to store.
    virtual bool HasChanges() const { return ControlsChanged(); }
    // Reads every value OK or Apply would store from the page, storing and
    // sending nothing, so that the sheet stores all of its pages or none:
    // false refuses as OnApply would (the operator told why). Reads every
    // numeric field OK stores (FieldBinder::CheckField); a page whose
    // OnApply refuses more adds its own checks.
    virtual bool CheckValues();

    // Hooks of the sheet. OnKillActive validates the page before another page
    // or OK takes over (false keeps it active); OnApply stores the controls
    // (false stops OK or Apply); OnOK and OnCancel end the page's run.
    virtual bool OnInitDialog() { return true; }
    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive() { return true; }
    virtual bool OnApply() { return true; }
    virtual void OnOK() {}
    virtual void OnCancel() {}

signals:
    void ModifiedChanged(bool modified);
    void CaptionChanged(const QString& caption);

protected:
    // Builds the page's widgets; called once, on the page's first showing.
    virtual void CreateControls() {}

private:
    friend class PropertySheet;
    QString m_caption;
    ShownValues m_shown;
    PropertySheet* m_pSheet = nullptr;
    bool m_bControls = false;
    bool m_bCreated = false;
    bool m_bModified = false;
};

}  // namespace platform::qt
