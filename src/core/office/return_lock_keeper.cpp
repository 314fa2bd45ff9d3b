/*
 * Keeps this session's lock on the return it has open and asks the preparer what to do when
 * another session holds it. beforeOpen decides and parks its decision in the pending fields, and
 * afterOpen adopts that decision when the read succeeded or drops a lock taken just now when it
 * failed, so the two are called as a pair around each read. mayWrite guards each write, savedAs
 * moves the lock to a new file, and release gives up the lock and any record of this session, from
 * closed() and the destructor. installLockKeeper lets a session's caption ask readOnlyFile.
 */
#include "return_lock_keeper.h"

#include "beside_return.h"
#include "core/session/prompter.h"
#include "core/session/session.h"
#include "return_lock.h"

namespace karno
{

namespace
{

// "another session", "2 other sessions"
QString inOtherSessions(qsizetype count)
{
    // A count of 2 gives "2 other sessions"; a count of 1, or 0, gives "another session".
    return count > 1 ? QStringLiteral("%1 other sessions").arg(count) : QStringLiteral("another session");
}

} // namespace

ReturnLockKeeper::ReturnLockKeeper(Prompter &prompter)
    : m_prompter(prompter)
{
}

ReturnLockKeeper::~ReturnLockKeeper()
{
    release();
}

bool ReturnLockKeeper::beforeOpen(const QString &path)
{
    // Clears what an earlier beforeOpen left, so a decision never followed by afterOpen cannot
    // leak into this one; the stamp is taken before the read so afterOpen can remember the file as
    // this session found it.
    m_pendingLock.clear();
    m_pendingReadOnly = false;
    m_pendingAnyway.clear();
    m_pendingReadOnlyPath.clear();
    m_pendingStamp = fileStampOf(path);
    // Reopening the file this session already locks needs no question, and its read-only state
    // carries over.
    if (path == m_locked) {
        m_pendingLock = path;
        m_pendingReadOnly = m_readOnly;
        return true;
    }
    const LockAttempt attempt = takeReturnLock(path);
    if (attempt.outcome == LockOutcome::Taken) {
        m_pendingLock = path;
        return true;
    }
    // With no pending lock, afterOpen leaves m_locked empty, so the file is open without any lock.
    if (attempt.outcome == LockOutcome::Failed)
        return true; // a folder where no lock can be written (read-only media) is still readable
    // Only a holder that cannot be read, or an old one, is offered for replacing; after one offer
    // that is declined or fails, the general question below is asked.
    for (const LockHolder &holder : attempt.holders) {
        if (holder.readable() && !holder.isOld())
            continue;
        if (offerToReplace(path, holder)) {
            m_pendingLock = path;
            return true;
        }
        break; // one question about a bad lock is enough
    }
    Question question { ReturnInUseTitle,
        QStringLiteral("%1 is open in %2: %3.\n\n"
                       "Open it read-only (Save will ask for a new file name), open it anyway, or do not open it?")
            .arg(returnFileName(path), inOtherSessions(attempt.holders.size()), describeHolders(attempt.holders)),
        ButtonSet::YesNoCancel, Answer::Cancel, MessageIcon::Warning };
    question.yesCaption = QStringLiteral("Open Read-Only");
    question.noCaption = QStringLiteral("Open Anyway");
    const Answer answer = m_prompter.ask(question);
    if (answer == Answer::Cancel)
        return false;
    // The pending read-only path lets readOnlyFile answer true while the file is still being read.
    if (answer == Answer::Yes) {
        m_pendingReadOnly = true;
        m_pendingReadOnlyPath = path;
    } else {
        m_pendingAnyway = path;
    }
    return true;
}

bool ReturnLockKeeper::readOnlyFile(const QString &path) const
{
    // An empty path never counts, since both fields are empty when nothing is read-only.
    return !path.isEmpty() && (path == m_readOnlyPath || path == m_pendingReadOnlyPath);
}

bool ReturnLockKeeper::offerToReplace(const QString &path, const LockHolder &holder)
{
    QString text;
    if (!holder.readable())
        text = QStringLiteral("The lock that says %1 is open in another session cannot be read (%2). It may have "
                              "been left by a session that ended abnormally.\n\nReplace it with a lock of this "
                              "session?")
                   .arg(returnFileName(path), holder.unreadable);
    else if (holder.isOld())
        text = QStringLiteral("%1 has been open in another session for more than a working day: %2. That session "
                              "has most likely ended without closing it.\n\nRemove its lock and open the return?")
                   .arg(returnFileName(path), holder.describe());
    else
        return false;
    const Answer answer
        = m_prompter.ask({ ReturnInUseTitle, text, ButtonSet::YesNo, Answer::No, MessageIcon::Warning });
    // A Yes counts only when replaceReturnLock reports Taken; a lock that changed since it was
    // seen gives false, and beforeOpen then asks the general question.
    return answer == Answer::Yes && replaceReturnLock(path, holder) == LockOutcome::Taken;
}

void ReturnLockKeeper::afterOpen(const QString &path, bool opened)
{
    if (!opened) {
        // When reopening the file this session already locks, m_pendingLock equals m_locked, so
        // that lock is kept rather than released after a failed read.
        if (!m_pendingLock.isEmpty() && m_pendingLock != m_locked)
            releaseReturnLock(m_pendingLock);
        m_pendingLock.clear();
        m_pendingReadOnlyPath.clear();
        return;
    }
    rememberFileStamp(path, m_pendingStamp);
    // Moving to another file gives up the previous lock and record first; reopening the same file
    // skips this so its lock stays.
    if (m_locked != path)
        release();
    m_locked = m_pendingLock;
    m_readOnly = m_pendingReadOnly;
    m_readOnlyPath = m_readOnly ? path : QString();
    m_openedAnyway = m_pendingAnyway;
    // The sessions that hold the return are told of this one too.
    if (!m_openedAnyway.isEmpty())
        addLockRecord(m_openedAnyway);
    m_pendingLock.clear();
    m_pendingReadOnlyPath.clear();
}

bool ReturnLockKeeper::mayWrite(const QString &path)
{
    // Reset on every call, so saveAsChosen() speaks only of this write.
    m_saveAsChosen = false;
    if (changedSinceRemembered(path)) {
        Question question { ReturnInUseTitle,
            QStringLiteral("%1 was changed by someone else since this session opened or saved it: %2.\n\n"
                           "Save this return under another name, overwrite their change, or do not save?")
                .arg(returnFileName(path), describeChange(path)),
            ButtonSet::YesNoCancel, Answer::Cancel, MessageIcon::Warning };
        question.yesCaption = QStringLiteral("Save As");
        question.noCaption = QStringLiteral("Overwrite");
        const Answer answer = m_prompter.ask(question);
        m_saveAsChosen = answer == Answer::Yes;
        // Save As (Yes) and Cancel both stop the write; only Overwrite goes on to the lock check.
        if (answer != Answer::No)
            return false;
    }
    // A file this session locks, or opened anyway with a record, is written without looking at
    // other holders.
    if (path == m_locked || path == m_openedAnyway)
        return true;
    const QList<LockHolder> holders = otherLockHolders(path);
    if (holders.isEmpty())
        return true;
    m_prompter.inform(ReturnInUseTitle,
        QStringLiteral("%1 is open in %2: %3.\n\nThe return was not saved.")
            .arg(returnFileName(path), inOtherSessions(holders.size()), describeHolders(holders)),
        MessageIcon::Warning);
    return false;
}

void ReturnLockKeeper::savedAs(const QString &path)
{
    // Saving to the file already locked only ends read-only mode; its lock stays.
    if (path == m_locked) {
        m_readOnly = false;
        m_readOnlyPath.clear();
        return;
    }
    release();
    // When the new file's lock cannot be taken, this session joins its holders with a record, as
    // if it had opened the file anyway.
    if (takeReturnLock(path).outcome == LockOutcome::Taken) {
        m_locked = path;
    } else {
        m_openedAnyway = path;
        addLockRecord(path);
    }
}

void ReturnLockKeeper::closed()
{
    release();
}

void ReturnLockKeeper::release()
{
    // Gives up both the lock and the record, then clears every field, so a second call does
    // nothing.
    if (!m_locked.isEmpty())
        releaseReturnLock(m_locked);
    if (!m_openedAnyway.isEmpty())
        releaseLockRecord(m_openedAnyway);
    m_locked.clear();
    m_readOnly = false;
    m_readOnlyPath.clear();
    m_openedAnyway.clear();
}

void installLockKeeper(Session &session, ReturnLockKeeper *keeper)
{
    session.lockKeeper = keeper;
    // The keeper must stay alive until another call replaces it, since the lambda keeps only its
    // address; nullptr leaves readOnlyFile empty.
    session.readOnlyFile = nullptr;
    if (keeper)
        session.readOnlyFile = [keeper](const QString &path) { return keeper->readOnlyFile(path); };
}

} // namespace karno
