#include "gui/dialogs/folder_browser.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

using karno::gui::FolderBrowser;

namespace
{

// A folder tree deep enough that a folder far down its list starts out of view.
struct Folders {
    QTemporaryDir dir;
    Folders()
    {
        for (int i = 0; i < 60; ++i)
            QDir(dir.path()).mkpath(QStringLiteral("f%1/inner").arg(i, 2, 10, QLatin1Char('0')));
    }
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
};

struct Browser {
    FolderBrowser dialog;
    QSignalSpy chosen { &dialog, &FolderBrowser::folderChosen };
    QTreeView *list() const { return dialog.findChild<QTreeView *>(QStringLiteral("Dir1")); }
    QString shownPath() const { return dialog.findChild<QLabel *>(QStringLiteral("lblFolderPath"))->text(); }
    void open(const QString &folder)
    {
        dialog.showFolder(folder);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
    // The row of `folder` lies whole inside the list's visible area.
    bool inView(const QString &folder) const
    {
        auto *model = static_cast<QFileSystemModel *>(list()->model());
        const QRect row = list()->visualRect(model->index(folder));
        return row.isValid() && list()->viewport()->rect().contains(row);
    }
    void pressOk() { QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton); }
    QString chosenFolder() const
    {
        return chosen.isEmpty() ? QString() : QDir::fromNativeSeparators(chosen.last().first().toString());
    }
};

// Runs `action` and answers the message box it raises; gives back its text
// (empty when none came).
QString answerMessageOf(const std::function<void()> &action)
{
    QString text;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    poll.start();
    action();
    return text;
}

} // namespace

class FolderBrowserTest : public QObject
{
    Q_OBJECT

private slots:
    // The folder list is read in the background; the highlighted folder is
    // in view once its row exists and stays there while the rest comes in.
    void opensScrolledToTheHighlightedFolder()
    {
        Folders folders;
        Browser b;
        const QString target = folders.path(QStringLiteral("f55"));
        b.open(target);
        QTRY_VERIFY_WITH_TIMEOUT(b.inView(target), 5000);
        QTest::qWait(300);
        QVERIFY(b.inView(target));
        QCOMPARE(b.shownPath(), QDir::toNativeSeparators(target));
    }

    // O.K. takes the folder highlighted now, whether it was clicked, reached
    // by keyboard, or left as opened; Enter in the list is O.K.
    void okTakesTheHighlightedFolder()
    {
        Folders folders;
        Browser b;
        const QString start = folders.path(QStringLiteral("f10"));
        b.open(start);
        QTRY_VERIFY_WITH_TIMEOUT(b.inView(start), 5000);

        // Clicked once the list holds every folder and has sorted them.
        auto *model = static_cast<QFileSystemModel *>(b.list()->model());
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(model->index(folders.dir.path())), 60, 5000);
        QTest::qWait(100);
        const QString clicked = folders.path(QStringLiteral("f11"));
        QTest::mouseClick(
            b.list()->viewport(), Qt::LeftButton, {}, b.list()->visualRect(model->index(clicked)).center());
        QCOMPARE(b.shownPath(), QDir::toNativeSeparators(clicked));
        b.list()->setFocus();
        QTest::keyClick(b.list(), Qt::Key_Down);
        const QString below = folders.path(QStringLiteral("f12"));
        QCOMPARE(b.shownPath(), QDir::toNativeSeparators(below));
        QTest::keyClick(b.list(), Qt::Key_Return);
        QCOMPARE(b.chosenFolder(), below);
        QVERIFY(b.dialog.isHidden());

        b.open(clicked);
        b.pressOk();
        QCOMPARE(b.chosenFolder(), clicked);
    }

    // With nothing highlighted, or a folder removed meanwhile, O.K. says so
    // and hands on nothing; the dialog stays open.
    void okRefusesWithoutAnExistingHighlightedFolder()
    {
        Folders folders;
        Browser b;
        const QString gone = folders.path(QStringLiteral("f20"));
        b.open(gone);
        QVERIFY(QDir(gone).removeRecursively());
        QVERIFY(answerMessageOf([&b]() { b.pressOk(); }).contains(QDir::toNativeSeparators(gone)));

        const QModelIndex current = b.list()->currentIndex();
        b.list()->selectionModel()->select(current, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        QCOMPARE(b.shownPath(), QStringLiteral("No folder selected"));
        QCOMPARE(answerMessageOf([&b]() { b.pressOk(); }), QStringLiteral("Please select a folder in the list."));
        QVERIFY(b.chosen.isEmpty());
        QVERIFY(b.dialog.isVisible());
    }

    // A folder that does not exist opens its nearest existing parent, never
    // a folder elsewhere.
    void aMissingFolderOpensItsNearestParent_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("opened");
        QTest::newRow("missing child") << "f30/missing"
                                       << "f30";
        QTest::newRow("missing branch") << "f31/no/such/folder"
                                        << "f31";
        QTest::newRow("existing") << "f32/inner"
                                  << "f32/inner";
    }
    void aMissingFolderOpensItsNearestParent()
    {
        QFETCH(QString, asked);
        QFETCH(QString, opened);
        Folders folders;
        Browser b;
        b.open(folders.path(asked));
        b.pressOk();
        QCOMPARE(b.chosenFolder(), folders.path(opened));
    }

    void anEmptyFolderOpensTheHomeFolder()
    {
        Browser b;
        b.open(QString());
        b.pressOk();
        QCOMPARE(b.chosenFolder(), QDir::homePath());
    }

    void escapeCancels()
    {
        Browser b;
        QSignalSpy cancelled(&b.dialog, &FolderBrowser::cancelled);
        b.open(QDir::homePath());
        QTest::keyClick(&b.dialog, Qt::Key_Escape);
        QCOMPARE(cancelled.size(), 1);
        QVERIFY(b.chosen.isEmpty());
        QVERIFY(b.dialog.isHidden());
    }
};

QTEST_MAIN(FolderBrowserTest)
#include "test_folder_browser.moc"
