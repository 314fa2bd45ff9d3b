/*
 * Tests Settings, which is built over a settings file and a data folder, and optionally a
 * documents folder. It covers the folders file dialogs start in, the preparer and
 * default-directory dialogs' open, save and cancel, the print-rotation flag, and the first-run
 * migration. The migration copies last year's sections into this year's, clears recent files and
 * marks itself done. Each test makes new Settings objects over the same paths, with a new object
 * standing for a new start of the program. init deletes the file and the data folder, because the
 * migration writes its marker into that folder.
 */
#include "core/settings/first_run_migration.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;

class SettingsValuesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(QStringLiteral("KARNO.INI")); }
    QString dataFolder() const { return dir.filePath(QStringLiteral("data")); }

    // Returns empty bytes when the file cannot be opened.
    QByteArray bytes(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Removing the data folder also removes the migration marker, so each test can see a first
    // run.
    void init()
    {
        QFile::remove(iniPath());
        QDir(dataFolder()).removeRecursively();
    }

    // Kinds match without regard to case. Open and Save As use THISYEAR and Import uses LASTYEAR;
    // when that is empty, the folder of FILE1 with a trailing slash is used, then the data folder.
    // Any other kind gives an empty string. "DATA" stands for the data folder and is replaced in
    // the test body.
    void dialogDirectory_data()
    {
        QTest::addColumn<QString>("thisYear");
        QTest::addColumn<QString>("lastYear");
        QTest::addColumn<QString>("file1");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");

        QTest::newRow("open: THISYEAR") << "/ty"
                                        << "/ly"
                                        << "/r/x.D19"
                                        << "Open"
                                        << "/ty";
        QTest::newRow("save as: THISYEAR") << "/ty"
                                           << "/ly"
                                           << "/r/x.D19"
                                           << "save as"
                                           << "/ty";
        QTest::newRow("import: LASTYEAR") << "/ty"
                                          << "/ly"
                                          << "/r/x.D19"
                                          << "IMPORT"
                                          << "/ly";
        // THISYEAR is empty, so "/r/s/x.D19" gives "/r/s/".
        QTest::newRow("open: newest recent file's folder") << ""
                                                           << "/ly"
                                                           << "/r/s/x.D19"
                                                           << "Open"
                                                           << "/r/s/";
        QTest::newRow("import: newest recent file's folder") << "/ty"
                                                             << ""
                                                             << "/r/x.D19"
                                                             << "Import"
                                                             << "/r/";
        // FILE1 without a folder part counts as no folder, and the data folder is used.
        QTest::newRow("recent file without folder") << ""
                                                    << ""
                                                    << "x.D19"
                                                    << "Open"
                                                    << "DATA";
        QTest::newRow("nothing set: data folder") << ""
                                                  << ""
                                                  << ""
                                                  << "Open"
                                                  << "DATA";
        // Print is not a known kind, so the result is empty even with every key set.
        QTest::newRow("other kind") << "/ty"
                                    << "/ly"
                                    << "/r/x.D19"
                                    << "Print"
                                    << "";
    }

    // All three keys are written on each row, empty ones included, so a value from an earlier row
    // cannot remain.
    void dialogDirectory()
    {
        QFETCH(QString, thisYear);
        QFETCH(QString, lastYear);
        QFETCH(QString, file1);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        Settings settings(iniPath(), dataFolder());
        settings.WriteSetting(directoriesSection(), SettingKey::ThisYear, thisYear);
        settings.WriteSetting(directoriesSection(), SettingKey::LastYear, lastYear);
        settings.WriteSetting(recentFilesSection(), recentFileKey(1), file1);
        if (expected == QLatin1String("DATA"))
            expected = dataFolder();
        QCOMPARE(settings.DialogDirectory("Get", kind, QString()), expected);
    }

    // Set returns and remembers the folder of the given path, with a trailing slash; the
    // remembered folder beats the saved THISYEAR and LASTYEAR.
    void dialogDirectoryRemembers()
    {
        Settings settings(iniPath(), dataFolder());
        settings.WriteSetting(directoriesSection(), SettingKey::ThisYear, "/ty");
        settings.WriteSetting(directoriesSection(), SettingKey::LastYear, "/ly");

        QCOMPARE(settings.DialogDirectory("SET", "Open", "/clients/acme/ACME.D19"), QStringLiteral("/clients/acme/"));
        // Open and Save As share the remembered folder; Import keeps its own.
        QCOMPARE(settings.DialogDirectory("get", "Save As", QString()), QStringLiteral("/clients/acme/"));
        // Nothing has been set for Import yet, so LASTYEAR is used.
        QCOMPARE(settings.DialogDirectory("Get", "Import", QString()), QStringLiteral("/ly"));
        QCOMPARE(settings.DialogDirectory("Set", "Import", "/old/A.D18"), QStringLiteral("/old/"));
        QCOMPARE(settings.DialogDirectory("Get", "Import", QString()), QStringLiteral("/old/"));
        // A path without a folder forgets the remembered one.
        QCOMPARE(settings.DialogDirectory("Set", "Save As", "ACME.D19"), QStringLiteral("/ty"));
        // After a Set with a path that has no folder, Open falls back to THISYEAR too, showing the
        // shared folder is gone.
        QCOMPARE(settings.DialogDirectory("Get", "Open", QString()), QStringLiteral("/ty"));

        // A new run remembers nothing.
        Settings nextRun(iniPath(), dataFolder());
        // Remembered folders live only in the Settings object, not in the file, so a new object
        // starts from the saved keys.
        QCOMPARE(nextRun.DialogDirectory("Get", "Import", QString()), QStringLiteral("/ly"));
    }

    // openPreparerInfo fills fields only from keys found in the file; an empty PTIN is made from
    // the FEIN's digits, else from the SSN's.
    void preparerInfo()
    {
        Settings settings(iniPath(), dataFolder());
        // No settings file: the fields keep what they hold.
        settings.preparer.txtSetup[1] = "Typed Co";
        openPreparerInfo(settings.preparer, settings.file);
        QCOMPARE(settings.preparer.txtSetup[1], QStringLiteral("Typed Co"));
        QCOMPARE(settings.preparer.txtPreparerPTIN, QString());

        // An empty PTIN takes the FEIN's digits, else the SSN's.
        settings.WriteSetting(preparerSection(), "FEIN", "52-1234567");
        settings.WriteSetting(preparerSection(), "SSN", "123-45-6789");
        openPreparerInfo(settings.preparer, settings.file);
        // "52-1234567" loses its dash and becomes "521234567".
        QCOMPARE(settings.preparer.txtPreparerPTIN, QStringLiteral("521234567"));
        // A new PreparerInfo, so the PTIN made from the FEIN above cannot carry over.
        PreparerInfo ssnOnly;
        // A FEIN stored as EmptyValue::FEIN counts as having none, so the SSN "123-45-6789" gives
        // "123456789".
        settings.WriteSetting(preparerSection(), "FEIN", EmptyValue::FEIN);
        openPreparerInfo(ssnOnly, settings.file);
        QCOMPARE(ssnOnly.txtPreparerPTIN, QStringLiteral("123456789"));

        // Save writes all ten keys in their order; Cancel restores saved values
        // and keeps typed ones whose key is missing.
        settings.preparer.txtSetup = { "Ann Lee", "Lee & Co", "1 Main St", "", "Washington, DC 20001" };
        // The PTIN, SSN and FEIN still hold what the earlier open loaded into settings.preparer,
        // and they are saved with the rest.
        settings.preparer.mskHourlyRate = "60";
        // The file is removed so the bytes below show only what the save writes, in its key order;
        // the phone, never set, is saved as "(___) ___-____".
        QFile::remove(iniPath());
        savePreparerInfo(settings.preparer, settings.file);
        QCOMPARE(bytes(iniPath()),
            QByteArray("[KARNO2019]\r\nPREPARER=Ann Lee\r\nCOMPANY=Lee & Co\r\n"
                       "ADDRESS1=1 Main St\r\nADDRESS2=\r\n"
                       "CITY_STATE_ZIP=Washington, DC 20001\r\nPHONE=(___) ___-____\r\n"
                       "BILLING RATE=60\r\nPTIN=521234567\r\nSSN=123-45-6789\r\n"
                       "FEIN=52-1234567\r\n"));
        settings.preparer.txtSetup[1] = "Changed";
        settings.preparer.txtSetup[3] = "Suite 2";
        // ADDRESS2 was saved empty, and an empty value reads as absent, so the typed "Suite 2"
        // stays; COMPANY goes back to the saved value.
        loadPreparerInfo(settings.preparer, settings.file);
        QCOMPARE(settings.preparer.txtSetup[1], QStringLiteral("Lee & Co"));
        QCOMPARE(settings.preparer.txtSetup[3], QStringLiteral("Suite 2"));
    }

    // With no file, cancel clears typed folders to an empty DefaultDirectories, unlike the
    // preparer fields, which keep typed values.
    void defaultDirectories()
    {
        Settings settings(iniPath(), dataFolder());
        settings.directories = { "/typed/this", "/typed/last" };
        cancelDefaultDirectories(settings.directories, settings.file);
        QCOMPARE(settings.directories, DefaultDirectories {});

        settings.directories = { "/ty", "" };
        // Both keys are written, even the empty LASTYEAR.
        saveDefaultDirectories(settings.directories, settings.file);
        QCOMPARE(bytes(iniPath()), QByteArray("[DEFAULTDIRECTORIES2019]\r\nTHISYEAR=/ty\r\nLASTYEAR=\r\n"));
        settings.directories = { "/x", "/y" };
        cancelDefaultDirectories(settings.directories, settings.file);
        // The empty LASTYEAR reads as absent, so cancel leaves "" rather than the typed "/y".
        QCOMPARE(settings.directories, (DefaultDirectories { "/ty", "" }));
    }

    // "true" sets the flag; a value that is not recognised, such as "maybe", leaves the flag as it
    // was. Toggling flips the flag and stores "False".
    void doNotRotatePrint()
    {
        Settings settings(iniPath(), dataFolder());
        settings.WriteSetting(preparerSection(), SettingKey::DoNotRotatePrint, "true");
        settings.readDoNotRotatePrint();
        QVERIFY(settings.mnuNoRotate);
        settings.WriteSetting(preparerSection(), SettingKey::DoNotRotatePrint, "maybe");
        settings.readDoNotRotatePrint();
        QVERIFY(settings.mnuNoRotate);
        settings.toggleDoNotRotatePrint();
        QVERIFY(!settings.mnuNoRotate);
        QCOMPARE(settings.ReadSetting(preparerSection(), SettingKey::DoNotRotatePrint).value, QStringLiteral("False"));
    }

    // The inner block seeds last year's sections along with stale ones for this year. It also
    // scopes the ProfileFile, so writing is done before Settings is built.
    void migrationCarriesLastYearOnce()
    {
        {
            const ProfileFile file(iniPath());
            file.WriteSetting("KARNO2018", "PREPARER", "Ann Lee");
            file.WriteSetting("KARNO2018", "BILLING RATE", "75");
            file.WriteSetting("KARNO2018", "PTIN", "P01234567");
            file.WriteSetting("DEFAULTDIRECTORIES2018", "THISYEAR", "/clients/2018");
            file.WriteSetting("DEFAULTDIRECTORIES2018", "LASTYEAR", "/clients/2017");
            file.WriteSetting("FILESOPENED2019", "FILE1", "/x/A.D19");
            file.WriteSetting("KARNO2019", "COMPANY", "Stale Co");
        }
        Settings settings(iniPath(), dataFolder());
        // The marker name carries the two-digit year: "KARNO19.int".
        QCOMPARE(yearlyMarkerName(), QStringLiteral("KARNO19.int"));
        // The first run migrates and returns true, writing the marker into the data folder.
        QVERIFY(FirstRunMigration(settings, yearlyMarkerName()));

        const QString marker = QDir(dataFolder()).filePath("KARNO19.int");
        QCOMPARE(bytes(marker), QByteArray("Hello World 2019\r\n"));
        QCOMPARE(settings.ReadSetting("KARNO2019", "PREPARER").value, QStringLiteral("Ann Lee"));
        QCOMPARE(settings.ReadSetting("KARNO2019", "BILLING RATE").value, QStringLiteral("75"));
        QCOMPARE(settings.ReadSetting("KARNO2019", "PTIN").value, QStringLiteral("P01234567"));
        // This year's preparer section is replaced, not merged: the stale COMPANY, which last year
        // lacked, is gone.
        QVERIFY(!settings.ReadSetting("KARNO2019", "COMPANY").present());
        // With no documents folder given, THISYEAR becomes the data folder, and LASTYEAR takes
        // last year's THISYEAR.
        QCOMPARE(settings.ReadSetting("DEFAULTDIRECTORIES2019", "THISYEAR").value, dataFolder());
        QCOMPARE(settings.ReadSetting("DEFAULTDIRECTORIES2019", "LASTYEAR").value, QStringLiteral("/clients/2018"));
        // Every recent-file key, FILE1 to RecentFileCount, is cleared.
        for (int i = 1; i <= RecentFileCount; ++i)
            QVERIFY(!settings.ReadSetting("FILESOPENED2019", recentFileKey(i)).present());
        // The migration also loads the in-memory preparer and directory fields, not just the file.
        QCOMPARE(settings.preparer.txtSetup[0], QStringLiteral("Ann Lee"));
        QCOMPARE(settings.preparer.mskHourlyRate, QStringLiteral("75"));
        QCOMPARE(settings.directories.txtLastYear, QStringLiteral("/clients/2018"));
        // When the marker can be written, the file gets no migrated key.
        QVERIFY(!settings.ReadSetting("KARNO2019", SettingKey::SettingsMigrated).present());

        // This year's settings change; the next start carries nothing again.
        settings.WriteSetting("KARNO2019", "PREPARER", "Ann Lee-Smith");
        // UpdateRecentFiles puts the path at FILE1.
        settings.UpdateRecentFiles("/x/B.D19");
        Settings nextStart(iniPath(), dataFolder());
        // The marker is present, so nothing is carried again, and the values changed since
        // survive.
        QVERIFY(!FirstRunMigration(nextStart, yearlyMarkerName()));
        QCOMPARE(nextStart.ReadSetting("KARNO2019", "PREPARER").value, QStringLiteral("Ann Lee-Smith"));
        QCOMPARE(nextStart.ReadSetting("FILESOPENED2019", "FILE1").value, QStringLiteral("/x/B.D19"));
    }

    // The returns' default folders are ones the preparer can find: a folder
    // of each year under the documents folder. A folder already set wins.
    void defaultFoldersLieUnderTheDocumentsFolder()
    {
        const QString documents = dir.filePath(QStringLiteral("Documents"));
        QVERIFY(QDir().mkpath(documents));
        const QString thisYear = documents + QStringLiteral("/KARNO/2019");
        const QString lastYear = documents + QStringLiteral("/KARNO/2018");

        // The third argument is the documents folder that default folders are made under.
        Settings settings(iniPath(), dataFolder(), documents);
        // With no sections from last year, the first run still migrates, setting THISYEAR to
        // Documents/KARNO/2019 and making that folder.
        QVERIFY(FirstRunMigration(settings, yearlyMarkerName()));
        QCOMPARE(settings.ReadSetting("DEFAULTDIRECTORIES2019", "THISYEAR").value, thisYear);
        QVERIFY(QFileInfo(thisYear).isDir());
        QCOMPARE(settings.DialogDirectory("Get", "Open", QString()), thisYear);
        // No folder of last year's returns yet: the documents folder itself.
        QCOMPARE(settings.DialogDirectory("Get", "Import", QString()), documents);
        // Once last year's folder exists, Import uses it instead of the documents folder.
        QVERIFY(QDir().mkpath(lastYear));
        QCOMPARE(settings.DialogDirectory("Get", "Import", QString()), lastYear);
        // fallbackFolder gives the folder a year falls back to; for ThisYear that is
        // Documents/KARNO/2019.
        QCOMPARE(settings.fallbackFolder(Settings::FolderYear::ThisYear), thisYear);

        // A folder set in the file wins over the fallback on the next start.
        settings.WriteSetting(directoriesSection(), SettingKey::ThisYear, "/clients/2019");
        Settings nextStart(iniPath(), dataFolder(), documents);
        QVERIFY(!FirstRunMigration(nextStart, yearlyMarkerName()));
        QCOMPARE(nextStart.DialogDirectory("Get", "Save As", QString()), QStringLiteral("/clients/2019"));
        // The documents folder is deleted here because init only clears the settings file and the
        // data folder.
        QDir(documents).removeRecursively();
    }

    // A file named "blocker" stands where the data folder's parent would go, so the marker file
    // can never be written.
    void migrationWithoutMarkerRunsOnlyOnce()
    {
        // The data folder cannot be made: a file stands where its parent should be.
        QFile blocker(dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString unwritable = dir.filePath("blocker/data");
        // Only last year's preparer is seeded; that is enough to see whether a value was carried.
        ProfileFile(iniPath()).WriteSetting("KARNO2018", "PREPARER", "Ann Lee");

        Settings settings(iniPath(), unwritable);
        // Migration still runs and carries the value even though the marker cannot be written.
        QVERIFY(FirstRunMigration(settings, yearlyMarkerName()));
        QCOMPARE(settings.ReadSetting("KARNO2019", "PREPARER").value, QStringLiteral("Ann Lee"));

        settings.WriteSetting("KARNO2019", "PREPARER", "New Name");
        settings.UpdateRecentFiles("/x/A.D19");
        Settings nextStart(iniPath(), unwritable);
        // The next start does not migrate again, so this year's edits and recent files are kept
        // even without a marker.
        QVERIFY(!FirstRunMigration(nextStart, yearlyMarkerName()));
        QCOMPARE(nextStart.ReadSetting("KARNO2019", "PREPARER").value, QStringLiteral("New Name"));
        QCOMPARE(nextStart.ReadSetting("FILESOPENED2019", "FILE1").value, QStringLiteral("/x/A.D19"));
    }
};

QTEST_GUILESS_MAIN(SettingsValuesTest)
#include "test_settings_values.moc"
