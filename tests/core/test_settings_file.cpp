/*
 * Tests the INI-style settings file. ProfileFile looks up sections and keys without regard to
 * case, trims values, caps their length and reads Windows-1252 bytes. It writes CRLF lines,
 * rewrites the whole file, refuses line breaks and leaves the file as it was when a write fails.
 * ProfileSnapshot reads the file once and answers later lookups from memory, and the environment
 * helpers choose which file is used for the run. All tests share one temporary folder, and init
 * deletes the settings file before each test so each one starts with no file.
 */
#include "core/settings/profile_snapshot.h"
#include "core/settings/settings_location.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace karno;

namespace
{

// Opening WriteOnly truncates, so the file holds exactly these bytes, with no line-ending
// conversion.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives an empty array, so a missing file compares equal to an empty
// expectation.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class SettingsFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Every test uses this one name in the shared folder.
    QString path() const { return dir.filePath(QStringLiteral("KARNO.INI")); }

private slots:
    // QtTest calls init before each test function and before each data row, so rows never see a
    // file an earlier row wrote.
    void init() { QFile::remove(path()); }

    // The length column is the length the reader reports, which is not always the length of the
    // trimmed value (see the trailing-space row).
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("length");

        // One file serves several rows: CRLF lines, padded and empty values, and an older section
        // spelled in lower case.
        const QByteArray file = "[KARNO2019]\r\nPREPARER=Ann Lee\r\nCOMPANY=   Lee & Co   \r\nPHONE=\r\n"
                                "[karno2018]\r\nPreparer=Old Name\r\n";
        QTest::newRow("exact") << file << "KARNO2019"
                               << "PREPARER"
                               << "Ann Lee" << 7;
        QTest::newRow("section and key in other case") << file << "Karno2018"
                                                       << "PREPARER"
                                                       << "Old Name" << 8;
        QTest::newRow("spaces trimmed") << file << "KARNO2019"
                                        << "COMPANY"
                                        << "Lee & Co" << 8;
        // An empty value reports length 0, the same as a missing key, so callers cannot tell the
        // two apart.
        QTest::newRow("empty value is absent") << file << "KARNO2019"
                                               << "PHONE"
                                               << "" << 0;
        QTest::newRow("missing key") << file << "KARNO2019"
                                     << "PTIN"
                                     << "" << 0;
        QTest::newRow("key of another section") << file << "KARNO2018"
                                                << "COMPANY"
                                                << "" << 0;
        QTest::newRow("missing section") << file << "FILESOPENED2019"
                                         << "FILE1"
                                         << "" << 0;
        // Spaces around the first '=' are trimmed; any later '=' and the ';' stay part of the
        // value.
        QTest::newRow("value with = and ;") << QByteArray("[S]\nK = a=b;c \n") << "S"
                                            << "K"
                                            << "a=b;c" << 5;
        // 140 x's plus "abcdefghij" is 150 characters; only the first 143 are kept, which are 140
        // x's and "abc".
        QTest::newRow("150 characters cut to 143")
            << QByteArray("[S]\r\nK=" + QByteArray(140, 'x') + "abcdefghij\r\n") << "S"
            << "K" << QString(140, 'x') + "abc" << 143;
        // 142 x's, a space and "yz" is cut to 143 characters, ending in the space; the trimmed
        // value is 142 x's, but the reported length stays 143.
        QTest::newRow("cut leaves a trailing space")
            << QByteArray("[S]\r\nK=" + QByteArray(142, 'x') + " yz\r\n") << "S"
            << "K" << QString(142, 'x') << 143;
        // 0xE9 and 0x80 are é and € in Windows-1252, so "Café € 5" reads as 8 characters.
        QTest::newRow("Windows-1252 bytes") << QByteArray("[S]\r\nK=Caf\xE9 \x80 5\r\n") << "S"
                                            << "K" << QString::fromUtf8("Caf\u00E9 \u20AC 5") << 8;
    }

    // Both the value and the reported length are checked for each row.
    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        writeBytes(path(), file);
        const SettingValue read = ProfileFile(path()).ReadSetting(section, key);
        QTEST(read.value, "value");
        QTEST(read.length, "length");
    }

    // No file means no value: present() is false and the value is empty.
    void missingFileReadsAbsent()
    {
        const SettingValue read = ProfileFile(dir.filePath(QStringLiteral("none.ini"))).ReadSetting("S", "K");
        QVERIFY(!read.present());
        QVERIFY(read.value.isEmpty());
    }

    // The after column is the whole file as bytes, so both the order of lines and the CRLF endings
    // are checked.
    void writing_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("creates the file") << QByteArray() << "KARNO2019"
                                          << "PREPARER"
                                          << "Ann" << QByteArray("[KARNO2019]\r\nPREPARER=Ann\r\n");
        QTest::newRow("empty value written as KEY=") << QByteArray() << "FILESOPENED2019"
                                                     << "FILE3"
                                                     << "" << QByteArray("[FILESOPENED2019]\r\nFILE3=\r\n");
        // Written values are not trimmed or quoted; € and é are stored as the single bytes 0x80
        // and 0xE9.
        QTest::newRow("value stored exactly, 1252 bytes") << QByteArray() << "S"
                                                          << "K" << QString::fromUtf8("  \"a\"=b; \u20AC\u00E9  ")
                                                          << QByteArray("[S]\r\nK=  \"a\"=b; \x80\xE9  \r\n");
        // The matched key is rewritten with the spelling passed in, while the section header keeps
        // its old spelling.
        QTest::newRow("replaces a key matched in other case")
            << QByteArray("[karno2019]\r\nPreparer=Old\r\nCOMPANY=C\r\n") << "KARNO2019"
            << "PREPARER"
            << "New" << QByteArray("[karno2019]\r\nPREPARER=New\r\nCOMPANY=C\r\n");
        // The new key goes right after the section's last key, before the blank line that comes
        // before the next section.
        QTest::newRow("adds a key at the end of its section")
            << QByteArray("[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n") << "a"
            << "Z"
            << "3" << QByteArray("[A]\r\nX=1\r\nZ=3\r\n\r\n[B]\r\nY=2\r\n");
        // A missing section is appended after a blank line, and the existing LF lines come out as
        // CRLF.
        QTest::newRow("adds a section after the others") << QByteArray("[A]\nX=1\n") << "B"
                                                         << "Y"
                                                         << "2" << QByteArray("[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n");
        // Comments and lines without '=' are kept in place; an empty value still writes "X=".
        QTest::newRow("keeps other lines, LF becomes CRLF")
            << QByteArray("; note\n[A]\nX=1\nstray line\n") << "A"
            << "X"
            << "" << QByteArray("; note\r\n[A]\r\nX=\r\nstray line\r\n");
    }

    // A file is only made beforehand for rows that have before bytes, so the first rows test
    // creating the file.
    void writing()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        if (!before.isEmpty())
            writeBytes(path(), before);
        QVERIFY(ProfileFile(path()).WriteSetting(section, key, value));
        QTEST(readBytes(path()), "after");
    }

    // Keys holding spaces round-trip, and lookups ignore case in both section and key.
    void writtenValueReadsBack()
    {
        const ProfileFile file(path());
        QVERIFY(file.WriteSetting("KARNO2019", "BILLING RATE", "75.50"));
        QVERIFY(file.WriteSetting("DEFAULTDIRECTORIES2019", "THISYEAR", "/data/clients 2019/"));
        QCOMPARE(file.ReadSetting("karno2019", "billing rate").value, QStringLiteral("75.50"));
        QCOMPARE(file.ReadSetting("DEFAULTDIRECTORIES2019", "THISYEAR").value, QStringLiteral("/data/clients 2019/"));
    }

    // A newline in the value, or an '=' in the key, would add or split lines of the file, so the
    // write is refused and the bytes stay the same.
    void lineBreakInValueIsRefused()
    {
        writeBytes(path(), "[S]\r\nK=1\r\n");
        const ProfileFile file(path());
        QVERIFY(!file.WriteSetting("S", "K", "a\n[S]\nK=evil"));
        QVERIFY(!file.WriteSetting("S", "A=B", "x"));
        QCOMPARE(readBytes(path()), QByteArray("[S]\r\nK=1\r\n"));
    }

    // Permissions are restored before the checks, so that a failed QVERIFY still leaves a file
    // that can be deleted.
    void failedWriteKeepsTheFile()
    {
        writeBytes(path(), "[S]\r\nK=1\r\n");
        QFile::setPermissions(path(), QFile::ReadOwner);
        const bool written = ProfileFile(path()).WriteSetting("S", "K", "2");
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!written);
        QCOMPARE(readBytes(path()), QByteArray("[S]\r\nK=1\r\n"));

        // Missing folders are not created; the write just fails.
        const QString missingFolder = dir.filePath(QStringLiteral("no/such/KARNO.INI"));
        QVERIFY(!ProfileFile(missingFolder).WriteSetting("S", "K", "2"));
        QVERIFY(!QFile::exists(missingFolder));
    }

    // A settings file beyond the cap, a device or a pipe reads as empty and
    // is never rewritten.
    void unreadableFilesReadEmptyAndStay()
    {
        // This file is ten bytes over MaxSettingsFileBytes; reads find nothing, and the write is
        // refused rather than replacing the file's contents.
        QByteArray big = "[S]\r\nK=1\r\n";
        big += QByteArray(MaxSettingsFileBytes, ';');
        writeBytes(path(), big);
        QVERIFY(!ProfileFile(path()).ReadSetting("S", "K").present());
        QVERIFY(!ProfileFile(path()).WriteSetting("S", "K", "2"));
        QCOMPARE(readBytes(path()).size(), big.size());

        QFile::remove(path());
        // Padded to exactly MaxSettingsFileBytes, the file is still read, so the cap allows a file
        // of that exact size.
        writeBytes(path(), QByteArray("[S]\r\nK=1\r\n").leftJustified(MaxSettingsFileBytes, ';'));
        QCOMPARE(ProfileFile(path()).ReadSetting("S", "K").value, "1");

#ifdef Q_OS_UNIX
        // Reading a FIFO must not wait for a writer, or the test would hang; the failed write must
        // not replace the pipe with a regular file.
        const QString pipe = dir.filePath(QStringLiteral("PIPE.INI"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(!ProfileFile(pipe).ReadSetting("S", "K").present());
        QVERIFY(!ProfileFile(pipe).WriteSetting("S", "K", "2"));
        QVERIFY(!QFileInfo(pipe).isFile());
#endif
    }

    // The snapshot answers from what it read when it was built, with the same case-insensitive and
    // trimmed lookup as the file.
    void snapshotReadsLikeTheFile()
    {
        writeBytes(path(), "[A]\r\nK=1\r\n[b]\r\n k = two \r\n");
        const ProfileFile file(path());
        const ProfileSnapshot snapshot(file);
        QFile::remove(path()); // read once: later lookups need no file
        QCOMPARE(snapshot.ReadSetting("a", "k").value, "1");
        QCOMPARE(snapshot.ReadSetting("B", "K").value, "two");
        QVERIFY(!snapshot.ReadSetting("B", "X").present());
        QVERIFY(!file.ReadSetting("A", "K").present());
    }

    // The name is trimmed and matched against whole entry names without regard to case, and the
    // first match wins. The value comes back untrimmed and is trimmed only by settingsFilePath. An
    // empty entry ends the list, so later entries are ignored. A blank value falls back to the
    // folder joined with KARNO.INI.
    void environmentEntry()
    {
        const QStringList environment = { "PATH=/bin", "karno.ini=  /home/x/Settings/My.ini  ", "KARNO.INI=/second" };
        QCOMPARE(FindEnvironmentValue(" KARNO.INI ", environment), QStringLiteral("  /home/x/Settings/My.ini  "));
        QCOMPARE(settingsFilePath(environment, "/cfg"), QStringLiteral("/home/x/Settings/My.ini"));
        QCOMPARE(settingsFilePath({ "PATH=/bin", "KARNO.INIX=/x" }, "/cfg"), QStringLiteral("/cfg/KARNO.INI"));
        QCOMPARE(
            settingsFilePath({ "PATH=/bin", "", "KARNO.INI=/after-empty" }, "/cfg"), QStringLiteral("/cfg/KARNO.INI"));
        QCOMPARE(settingsFilePath({ "KARNO.INI=   " }, "/cfg"), QStringLiteral("/cfg/KARNO.INI"));
    }

    // The run's path is fixed by the first call, so this must be the first call of
    // runSettingsFilePath in this run; after that, unsetting the variable changes nothing.
    void environmentOverrideHoldsForTheRun()
    {
        const QString named = dir.filePath(QStringLiteral("Other.Ini"));
        qputenv("KARNO.INI", named.toLocal8Bit());
        QCOMPARE(runSettingsFilePath(), named);
        QVERIFY(!runSettingsFileIsDefault());
        qunsetenv("KARNO.INI");
        QCOMPARE(runSettingsFilePath(), named);
    }
};

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "test_settings_file.moc"
