#pragma once

// The print project editor ("打印方案"): choose a project, change its ten
// settings and save it (it becomes the default and is applied at once), add
// a copy of the default project under a new name, remove a project. Every
// change is written to the project file when it is made; "取消" only closes.

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

class CDiaologSetProject : public QDialog {
    Q_OBJECT

public:
    // Asks for a new project's name; true when the operator confirmed one.
    using NamePrompt = std::function<bool(const QString& prompt, const QString& initial, std::string& name)>;

    explicit CDiaologSetProject(QWidget* parent = nullptr);

    int DoModal() { return exec(); }
    void ShowProject(int n, bool refill);
    void OnSave();
    void OnAdd();
    void OnRemove();

    void SetNamePrompt(NamePrompt prompt) { m_namePrompt = std::move(prompt); }

private:
    void EnableDependents();
    // The feather lines as typed, within half the nozzles of all groups (the
    // most a print takes); a count left as shown gives back the project's
    // own. False when refused, the operator told why.
    bool ReadFeatherLines(int* lines);

    NamePrompt m_namePrompt;
    QComboBox* m_pProject = nullptr;
    QComboBox* m_pResolution = nullptr;
    QComboBox* m_pUvLight = nullptr;
    QComboBox* m_pDirection = nullptr;
    QComboBox* m_pNegative = nullptr;
    QComboBox* m_pSpeed = nullptr;
    QCheckBox* m_pFeather = nullptr;
    QLineEdit* m_pFeatherLines = nullptr;
    int m_nShownFeatherLines = 0;
    QCheckBox* m_pWhite = nullptr;
    QComboBox* m_pDataSource = nullptr;
    QComboBox* m_pWhiteMode = nullptr;
};
