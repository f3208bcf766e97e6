#pragma once

// The document: the RIP jobs the operator opened and what the views show of
// the machine. For now it keeps the ink levels the board reports; opening
// RIP files and their previews come with the document's own work.

#include <QObject>
#include <array>
#include <cstdint>

class CStelmarDoc : public QObject {
    Q_OBJECT

public:
    using InkLevels = std::array<uint8_t, 8>;  // percent per channel, 255 error

    explicit CStelmarDoc(QObject* parent = nullptr);

    void SetMainTankInkLevels(const InkLevels& levels);
    void SetSubTankInkLevels(const InkLevels& levels);
    const InkLevels& MainTankInkLevels() const { return m_mainLevels; }
    const InkLevels& SubTankInkLevels() const { return m_subLevels; }

    // The page the print "Setup" sheet opens on; each page's OK records the
    // page that was active.
    int m_nSetupStartPage = 0;

signals:
    void InkLevelsChanged();

private:
    InkLevels m_mainLevels{};
    InkLevels m_subLevels{};
};
