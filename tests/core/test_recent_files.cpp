/*
 * Checks the recent-files list that `Settings` keeps in an INI file. Each test writes entries
 * through `ProfileFile` or `UpdateRecentFiles`, then compares what the INI file stores with what
 * the menu holds. Entries are numbered 1 to `RecentFileCount`, with the newest at 1.
 */
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;

class RecentFilesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(QStringLiteral("KARNO.INI")); }

    // The entries as the menu holds them.
    QStringList entries(const Settings &settings) const
    {
        QStringList list;
        for (int i = 1; i <= RecentFileCount; ++i)
            list << settings.recentFiles.entry(i);
        return list;
    }

    // The entries as the INI file stores them under the recent-files section.
    QStringList stored(const Settings &settings) const
    {
        QStringList list;
        for (int i = 1; i <= RecentFileCount; ++i)
            list << settings.ReadSetting(recentFilesSection(), recentFileKey(i)).value;
        return list;
    }

private slots:
    // Qt runs `init` before each test function, so every test starts without an INI file.
    void init() { QFile::remove(iniPath()); }

    void update_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("after");

        const QStringList five = { "/c/A.D19", "/c/B.D19", "/c/C.D19", "/c/D.D19", "/c/E.D19" };
        // An update moves the given path to the top and shifts the entries above its old place
        // down by one. A new path pushes the last entry out. Case is significant, so /c/c.d19 is a
        // new path.
        QTest::newRow("first of none") << QStringList { "", "", "", "", "" } << "/c/A.D19"
                                       << QStringList { "/c/A.D19", "", "", "", "" };
        QTest::newRow("third moves to the top")
            << five << "/c/C.D19" << QStringList { "/c/C.D19", "/c/A.D19", "/c/B.D19", "/c/D.D19", "/c/E.D19" };
        QTest::newRow("second moves to the top")
            << five << "/c/B.D19" << QStringList { "/c/B.D19", "/c/A.D19", "/c/C.D19", "/c/D.D19", "/c/E.D19" };
        QTest::newRow("first stays") << five << "/c/A.D19" << five;
        QTest::newRow("last moves to the top")
            << five << "/c/E.D19" << QStringList { "/c/E.D19", "/c/A.D19", "/c/B.D19", "/c/C.D19", "/c/D.D19" };
        QTest::newRow("a sixth drops the oldest")
            << five << "/c/F.D19" << QStringList { "/c/F.D19", "/c/A.D19", "/c/B.D19", "/c/C.D19", "/c/D.D19" };
        QTest::newRow("letter case counts")
            << five << "/c/c.d19" << QStringList { "/c/c.d19", "/c/A.D19", "/c/B.D19", "/c/C.D19", "/c/D.D19" };
    }

    void update()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, path);
        QFETCH(QStringList, after);
        {
            const ProfileFile file(iniPath());
            for (int i = 1; i <= RecentFileCount; ++i)
                QVERIFY(file.WriteSetting(recentFilesSection(), recentFileKey(i), before.at(i - 1)));
        }
        Settings settings(iniPath(), dir.path());
        settings.loadAtStartUp();
        QCOMPARE(entries(settings), before);
        // The separator is shown only when the first entry is not empty.
        QCOMPARE(settings.recentFiles.separatorShown(), !before.first().isEmpty());

        QSignalSpy changed(&settings.recentFiles, &RecentFiles::changed);
        settings.UpdateRecentFiles(path);
        QCOMPARE(stored(settings), after);
        QCOMPARE(entries(settings), after);
        QVERIFY(settings.recentFiles.separatorShown());
        // One update emits `changed` exactly once, even when the list is unchanged.
        QCOMPARE(changed.count(), 1);
    }

    void entriesBelowTheMatchAreNotRewritten()
    {
        Settings settings(iniPath(), dir.path());
        // After these updates the list is /a, /b, /c, /d, /e.
        for (const QString path : { "/e", "/d", "/c", "/b", "/a" })
            settings.UpdateRecentFiles(path);
        // The file changed behind the menu's back: the fifth entry is rewritten by
        // another copy of the program. Moving the second up must not touch it.
        QVERIFY(settings.WriteSetting(recentFilesSection(), recentFileKey(5), "/other"));
        // Moving /b from place 2 rewrites places 1 and 2 only. Place 5 keeps the value written by
        // the other copy.
        settings.UpdateRecentFiles("/b");
        QCOMPARE(stored(settings), QStringList({ "/b", "/a", "/c", "/d", "/other" }));
    }

    void emptiedFileLeavesTheMenuAsItIs()
    {
        Settings settings(iniPath(), dir.path());
        settings.UpdateRecentFiles("/a");
        for (int i = 1; i <= RecentFileCount; ++i)
            settings.WriteSetting(recentFilesSection(), recentFileKey(i), QString());
        // Loading from a file whose entries are all empty keeps the entries already held.
        settings.recentFiles.load(settings.file);
        QCOMPARE(settings.recentFiles.entry(1), QStringLiteral("/a"));
    }
};

QTEST_GUILESS_MAIN(RecentFilesTest)
#include "test_recent_files.moc"
