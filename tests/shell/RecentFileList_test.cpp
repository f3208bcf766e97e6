/*
 * Checks the recent file list through its public calls: first its order, size limit and removal in
 * memory, then a write to an INI profile in a temporary folder and a read back into a fresh list.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "shell/CRecentFileList.h"

TEST(RecentFileListTest, NewestFirstWithoutDuplicatesUpToItsSize) {
    CRecentFileList list(4);
    for (const char* file : {"/j/a.prt", "/j/b.prt", "/j/c.prn", "/j/d.prt", "/j/e.prt"})
        list.Add(file);
    // Five files went into four places, so the first added, a.prt, dropped off the end.
    EXPECT_EQ(list.Files(), (QStringList{"/j/e.prt", "/j/d.prt", "/j/c.prn", "/j/b.prt"}));

    // Opening a listed file again moves it up; the same file written another
    // way is the same entry.
    list.Add("/j/x/../c.prn");
    // The entry takes the newest spelling, and b.prt stays because the count is still four.
    EXPECT_EQ(list.Files(), (QStringList{"/j/x/../c.prn", "/j/e.prt", "/j/d.prt", "/j/b.prt"}));

    // Indexes count from 0, so 1 is e.prt; 7 is past the end and changes nothing.
    list.Remove(1);
    list.Remove(7);
    EXPECT_EQ(list.Files(), (QStringList{"/j/x/../c.prn", "/j/d.prt", "/j/b.prt"}));
}

TEST(RecentFileListTest, ProfileRoundTripKeepsOrderAndDropsStaleEntries) {
    QTemporaryDir dir;
    const QString file = dir.filePath("profile.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        // Four old entries against two new ones: overwriting File1 and File2 alone would leave
        // File3 and File4 behind.
        for (int i = 1; i <= 4; ++i)
            settings.setValue(QString("Recent File List/File%1").arg(i), QString("/old/%1").arg(i));
        CRecentFileList list(4);
        list.Add("/j/a.prt");
        list.Add("/j/b.prt");
        list.WriteList(settings);
    }
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value("Recent File List/File1").toString(), QString("/j/b.prt"));
    EXPECT_EQ(settings.value("Recent File List/File2").toString(), QString("/j/a.prt"));
    EXPECT_FALSE(settings.contains("Recent File List/File3"));

    CRecentFileList read(4);
    read.ReadList(settings);
    EXPECT_EQ(read.Files(), (QStringList{"/j/b.prt", "/j/a.prt"}));
}
