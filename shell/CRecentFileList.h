#pragma once

// The list of recently opened files in the application profile, newest
// first, kept in the group "Recent File List" as "File1", "File2", ...

#include <QSettings>
#include <QString>
#include <QStringList>

class CRecentFileList {
public:
    static constexpr const char* kSection = "Recent File List";

    explicit CRecentFileList(int size) : m_nSize(size) {}

    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

    // Puts the file first; an entry of the same file moves up instead of
    // appearing twice, and the oldest falls off beyond the list's size.
    void Add(const QString& path);
    void Remove(int index);

    const QStringList& Files() const { return m_files; }
    int Size() const { return m_nSize; }

private:
    int m_nSize;
    QStringList m_files;
};
