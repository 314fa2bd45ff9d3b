#pragma once

#include "file_stamps.h"

#include <QString>
#include <optional>

namespace karno
{

class Prompter;
struct LockHolder;

// The lock of the return open in the desktop program: taken when a return is
// opened, asked about when another session holds it, moved along by Save As,
// and given up when the return is closed or the program ends.
class ReturnLockKeeper
{
public:
    explicit ReturnLockKeeper(Prompter &prompter);
    ~ReturnLockKeeper();
    ReturnLockKeeper(const ReturnLockKeeper &) = delete;
    ReturnLockKeeper &operator=(const ReturnLockKeeper &) = delete;

    // Before `path` is read: takes its lock, or asks what to do when another
    // session holds it ("Open Read-Only", "Open Anyway" or Cancel, the
    // default). A lock that cannot be read, or one of another host older than
    // a working day, is first offered for replacing. False when the file is
    // not to be opened.
    bool beforeOpen(const QString &path);
    // After the read: `opened` tells whether `path` became the return's file.
    // The previous file's lock is given up when it did.
    void afterOpen(const QString &path, bool opened);
    // Before the return is written to `path`: false (with a message) when
    // another session holds the file and the preparer did not choose to open
    // it anyway. When someone else changed the file since this session read
    // or wrote it, asks Save As / Overwrite / Cancel: false unless Overwrite,
    // and saveAsChosen() tells whether Save As was.
    bool mayWrite(const QString &path);
    bool saveAsChosen() const { return m_saveAsChosen; }
    // Save As wrote the return to `path`: it is now the return's file.
    void savedAs(const QString &path);
    // The return was closed (New, Close).
    void closed();

    // Opened read-only: Save goes to Save As.
    bool readOnly() const { return m_readOnly; }
    // Whether `path` is opened read-only, or being opened so (while it is
    // read): the caption says so.
    bool readOnlyFile(const QString &path) const;
    // The file whose lock this session holds; empty when none.
    QString lockedFile() const { return m_locked; }

private:
    void release();
    // Asks whether a lock that cannot be read, or one of another host older
    // than a working day, is to be replaced by this session's; true when it
    // was.
    bool offerToReplace(const QString &path, const LockHolder &holder);

    Prompter &m_prompter;
    QString m_locked;
    bool m_readOnly = false;
    QString m_readOnlyPath; // the file opened read-only
    QString m_openedAnyway; // a file another session holds, opened anyway (with a record of its own)
    bool m_saveAsChosen = false;
    std::optional<FileStamp> m_pendingStamp; // the file as beforeOpen found it

    // What beforeOpen decided, until afterOpen.
    QString m_pendingLock;
    bool m_pendingReadOnly = false;
    QString m_pendingAnyway;
    QString m_pendingReadOnlyPath;
};

class Session;

// Gives `session` the keeper, or takes it away with nullptr: the file
// commands ask it before reading and writing a return, and the caption says
// when the return's file is open read-only.
void installLockKeeper(Session &session, ReturnLockKeeper *keeper);

// Title of the lock's messages.
inline const QString ReturnInUseTitle = QStringLiteral("Return In Use");

} // namespace karno
