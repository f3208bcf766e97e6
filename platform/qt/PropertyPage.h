#pragma once

// One page of a PropertySheet, standing in for the framework's property
// page. Its controls are made when the page is first shown (CreateControls,
// then OnInitDialog), as a template-based page is; a page never shown has no
// controls, and the sheet neither asks it to store nor to cancel.
//
// A page keeps its logic in plain methods (load the store into the controls,
// store them back); the sheet only calls the hooks below.

#include <QWidget>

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
    bool IsCreated() const { return m_bCreated; }

    // The sheet's Apply button follows the pages' modified flags.
    void SetModified(bool modified = true);
    bool IsModified() const { return m_bModified; }

    PropertySheet* GetParentSheet() const { return m_pSheet; }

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
    PropertySheet* m_pSheet = nullptr;
    bool m_bCreated = false;
    bool m_bModified = false;
};

}  // namespace platform::qt
