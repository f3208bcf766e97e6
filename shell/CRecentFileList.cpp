/*
 * Holds a bounded list of paths in memory, which ReadList replaces from the settings and WriteList
 * stores back. Add and Remove touch memory only, so their changes last only after a WriteList.
 */
#include "shell/CRecentFileList.h"

#include <QFileInfo>

namespace {

QString EntryKey(int index) { return QStringLiteral("File%1").arg(index + 1); }

bool SameFile(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

void CRecentFileList::ReadList(QSettings& settings) {
    m_files.clear();
    settings.beginGroup(kSection);
    for (int i = 0; i < m_nSize; ++i) {
        QString path = settings.value(EntryKey(i)).toString();
        // Gaps close up: with File2 empty, File3 becomes the second entry.
        if (!path.isEmpty()) m_files << path;
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const {
    settings.beginGroup(kSection);
    // Clears the whole group first; otherwise a list shrunk from four to three would leave File4
    // behind.
    settings.remove(QString());
    for (int i = 0; i < m_files.size(); ++i) settings.setValue(EntryKey(i), m_files[i]);
    settings.endGroup();
}

void CRecentFileList::Add(const QString& path) {
    for (int i = 0; i < m_files.size(); ++i)
        if (SameFile(m_files[i], path)) {
            m_files.removeAt(i);
            break;
        }
    m_files.prepend(path);
    while (m_files.size() > m_nSize) m_files.removeLast();
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < m_files.size()) m_files.removeAt(index);
}
