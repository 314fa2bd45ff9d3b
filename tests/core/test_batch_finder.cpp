/*
 * Tests the folder search and file-type helpers used to pick returns in batches. Tree builds a
 * fixed temporary folder tree of empty files. SearchFolderTree is checked for the order it visits
 * folders in, its limit on the found list and its stop callback. The other tests cover joining a
 * folder and a file name, the file types and patterns each mode offers, the start folder chosen
 * from settings, and the address shown in a file preview.
 */
#include "core/document/return_document.h"
#include "core/session/session.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"
#include "core/transfer/batch_finder.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// Creates the parent folders, then an empty file. If the open fails, QVERIFY records the failure
// and returns from this helper only.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// root/r.D18, root/notes.txt, root/a/x.D18, root/a/deep/y.d18, root/B/z.D18
struct Tree {
    QTemporaryDir dir;
    // dir is declared first, so it already exists when root reads its path.
    QString root = dir.path();
    Tree()
    {
        for (const char *name : { "r.D18", "notes.txt", "a/x.D18", "a/deep/y.d18", "B/z.D18" })
            touch(dir.filePath(QLatin1String(name)));
    }
    // Builds paths with '/' whatever the platform, matching what the search is expected to return.
    QString at(const char *name) const { return root + QLatin1Char('/') + QLatin1String(name); }
};

} // namespace

class BatchFinderTest : public QObject
{
    Q_OBJECT

private slots:
    void searchListsSubfoldersLastToFirstBeforeTheFolderItself()
    {
        Tree tree;
        // The pattern also takes y.d18, so matching ignores case. The empty third argument gives
        // no stop callback.
        const FolderSearch search = SearchFolderTree(tree.root, QStringLiteral("*.D18"), {});
        // Folders in name order regardless of case (a, B) are searched from the last.
        QCOMPARE(search.found,
            (QStringList { tree.at("B/z.D18"), tree.at("a/deep/y.d18"), tree.at("a/x.D18"), tree.at("r.D18") }));
        QVERIFY(!search.filled && !search.stopped);
        // Patterns separated by ';' are each tried, and notes.txt is the only file matching either
        // one.
        QCOMPARE(
            SearchFolderTree(tree.root, QStringLiteral("*.txt;*.xyz"), {}).found, QStringList { tree.at("notes.txt") });
    }

    void aFullListOrAStopKeepsWhatWasFound()
    {
        Tree tree;
        // A limit of 2 fills the list with the first two files in search order and sets filled.
        const FolderSearch full = SearchFolderTree(tree.root, QStringLiteral("*.D18"), {}, 2);
        QVERIFY(full.filled);
        QCOMPARE(full.found, (QStringList { tree.at("B/z.D18"), tree.at("a/deep/y.d18") }));

        int folders = 0;
        // The callback returns true on its first two calls and false on the third. By then only
        // B/z.D18 has been found, and stopped is set.
        const FolderSearch stopped
            = SearchFolderTree(tree.root, QStringLiteral("*.D18"), [&folders]() { return ++folders <= 2; });
        QVERIFY(stopped.stopped);
        QCOMPARE(stopped.found, QStringList { tree.at("B/z.D18") });
    }

    void aRootKeepsItsOwnSeparator()
    {
        // A root of "/" gets no second slash.
        QCOMPARE(joinFolderAndName(QStringLiteral("/"), QStringLiteral("x.D18")), QStringLiteral("/x.D18"));
        QCOMPARE(
            joinFolderAndName(QStringLiteral("/clients"), QStringLiteral("x.D18")), QStringLiteral("/clients/x.D18"));
    }

    void modesOfferTheirTypesAndPatterns()
    {
        // true offers the single *.D18 type, and false offers *.D19 plus All Files.
        QCOMPARE(batchFileTypes(true), QStringList { "Corporation(*.D18)" });
        QCOMPARE(batchFileTypes(false), (QStringList { "Corporation(*.D19)", "All Files(*.*)" }));
        QCOMPARE(batchFilePattern(true), QStringLiteral("*.D18"));
        QCOMPARE(batchFilePattern(false), QStringLiteral("*.D19"));
        QCOMPARE(patternOfFileType(false, 1), QStringLiteral("*.*"));
        QCOMPARE(patternOfFileType(false, 0), QStringLiteral("*.D19"));
        QVERIFY(patternOfFileType(true, 0).isEmpty());

        // "*.*" takes files without a dot too.
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("README")));
        touch(dir.filePath(QStringLiteral("a.D19")));
        // Names come back without the folder and ordered regardless of case, so README follows
        // a.D19.
        QCOMPARE(filesMatching(dir.path(), QStringLiteral("*.*")), (QStringList { "a.D19", "README" }));
    }

    void theFinderStartsInTheYearsDefaultFolderThenFallsBack()
    {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        Session session(prompter);
        // The first argument is the settings file and the second the data folder used as the
        // fallback.
        Settings settings(dir.filePath(QStringLiteral("KARNO.INI")), dir.filePath(QStringLiteral("data")));
        session.settings = &settings;
        settings.WriteSetting(directoriesSection(), SettingKey::LastYear, QStringLiteral("/clients/2018"));
        QCOMPARE(batchFinderStartFolder(session, true), QStringLiteral("/clients/2018"));
        // With no recent file recorded, false falls back to the data folder.
        QCOMPARE(batchFinderStartFolder(session, false), dir.filePath(QStringLiteral("data")));
        settings.UpdateRecentFiles(QStringLiteral("/clients/2019/acme.D19"));
        // After a recent file is recorded, its folder, with a trailing slash, is used.
        QCOMPARE(batchFinderStartFolder(session, false), QStringLiteral("/clients/2019/"));
    }

    void previewShowsTheAddressOfTheList()
    {
        ReturnDocument doc;
        doc.page1.txtName = QStringLiteral("ACME");
        doc.page1.txtMailingAddress = QStringLiteral("1 Mail St");
        doc.page1.txtCity = QStringLiteral("Arlington");
        doc.page1.txtState = QStringLiteral("VA");
        doc.page1.txtZipCode1 = QStringLiteral("22201");
        doc.page1.txtPrincipalDCBusinessAddress = QStringLiteral("2 Shop St");
        doc.page1.txtBusinessCity = QStringLiteral("Washington");
        doc.page1.txtBusinessState = QStringLiteral("DC");
        doc.page1.txtZipCode2 = QStringLiteral("20001");
        // true shows the mailing address and false the business address. Each line, the last
        // included, ends with CRLF.
        QCOMPARE(batchPreviewText(doc, true), QStringLiteral("ACME\r\n1 Mail St\r\nArlington, VA 22201\r\n"));
        QCOMPARE(batchPreviewText(doc, false), QStringLiteral("ACME\r\n2 Shop St\r\nWashington, DC 20001\r\n"));
    }
};

// Unlike the other two test mains, this one creates a full application object.
QTEST_MAIN(BatchFinderTest)
#include "test_batch_finder.moc"
