/*
 * Tests readBoundedFile, which reads a file whole unless it is longer than a byte limit and
 * reports through BoundedRead::Status whether the bytes were read, too large or not opened. Rows
 * around the limit show that the limit is inclusive and that a too-large file yields no bytes. A
 * Linux-only test reads a /proc file whose reported size is not its length. A missing path and a
 * folder both give NotOpened.
 */
#include "core/io/bounded_read.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;

class BoundedReadTest : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole test object; files written here are removed with it.
    QTemporaryDir m_folder;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        // A failed open, a short write or a failed flush aborts the run, so no read ever sees
        // partial contents.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
            qFatal("cannot write the test file");
        return path;
    }

private slots:
    void sizesAroundTheLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("read");
        QTest::newRow("empty") << 0 << 10 << true;
        QTest::newRow("one under") << 9 << 10 << true;
        QTest::newRow("at the limit") << 10 << 10 << true;
        QTest::newRow("one over") << 11 << 10 << false;
        QTest::newRow("several chunks") << 300 * 1024 + 7 << 1024 * 1024 << true;
        // 307,207 bytes against a 307,200 limit: 7 bytes over.
        QTest::newRow("several chunks, over") << 300 * 1024 + 7 << 300 * 1024 << false;
    }
    void sizesAroundTheLimit()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QFETCH(bool, read);
        // Random bytes, so an equal result proves the content and not just the length.
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(QRandomGenerator::global()->bounded(256));
        const BoundedRead result = readBoundedFile(writeFile(QStringLiteral("f.bin"), bytes), limit);
        QCOMPARE(result.status, read ? BoundedRead::Status::Read : BoundedRead::Status::TooLarge);
        QCOMPARE(result.bytes, read ? bytes : QByteArray());
    }

#ifdef Q_OS_LINUX
    // The file system reports no size for these files: the whole text is
    // still read, and the limit still holds.
    void fileLongerThanItsReportedSize()
    {
        const QString path = QStringLiteral("/proc/self/maps");
        const BoundedRead whole = readBoundedFile(path, 16 * 1024 * 1024);
        QCOMPARE(whole.status, BoundedRead::Status::Read);
        QVERIFY(whole.bytes.size() > 100);
        QVERIFY(whole.bytes.endsWith('\n'));
        QCOMPARE(readBoundedFile(path, 64).status, BoundedRead::Status::TooLarge);
    }
#endif

    void missingFileAndFolder()
    {
        QCOMPARE(readBoundedFile(m_folder.filePath(QStringLiteral("none")), 10).status, BoundedRead::Status::NotOpened);
        // A folder opens no better than a missing file.
        QCOMPARE(readBoundedFile(m_folder.path(), 10).status, BoundedRead::Status::NotOpened);
    }
};

QTEST_GUILESS_MAIN(BoundedReadTest)
#include "test_bounded_read.moc"
