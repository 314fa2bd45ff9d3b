#include "file_commands.h"

#include "core/commands/file_settings.h"
#include "core/commands/return_file_writer.h"
#include "core/office/return_lock_keeper.h"
#include "core/session/caption.h"
#include "core/session/session.h"

#include <QDir>
#include <QFileInfo>

namespace karno
{

namespace
{

// The return was closed: its lock (if any) is given up.
void closeReturnLock(Session &session)
{
    if (ReturnLockKeeper *locks = session.lockKeeper)
        locks->closed();
}

// Edits the preparer agreed to give up for a return about to be read. If
// no return is read after all (the Open dialog cancelled, the file damaged,
// the import declined), the edits are still there and still unsaved: the
// return is marked changed again, so that New, Open and Exit ask again.
class DiscardedEdits
{
public:
    explicit DiscardedEdits(Session &session)
        : m_session(session)
    {
    }
    void discard()
    {
        m_discarded = true;
        m_session.state.FormsChanged = false;
    }
    void keepIfNotReplaced(bool replaced)
    {
        if (m_discarded && !replaced && !m_session.state.FormsChanged)
            m_session.MarkReturnChanged();
    }

private:
    Session &m_session;
    bool m_discarded = false;
};

// Open's save question; false when the user cancelled.
bool saveBeforeOpening(Session &session, DiscardedEdits &edits)
{
    if (!session.state.FormsChanged)
        return true;
    const Answer answer = session.prompter.ask({ QStringLiteral("Save Modifications?"),
        QStringLiteral("Tax Forms Changed -- Do you wish to Save before clearing to start again?"),
        ButtonSet::YesNoCancel, Answer::Cancel, MessageIcon::Question });
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::Yes) {
        SaveReturn(session, session.state.CurrentFileName);
        session.NewReturn();
        closeReturnLock(session);
    } else {
        edits.discard();
    }
    return true;
}

// Opens `path` as the return's file. When nothing was read (the file could
// not be opened, is damaged or of no known layout, or the user declined the
// import) the return keeps its previous file name, so that a later Save does
// not write it into the file that was chosen.
// True when the file was read into the return.
bool openAsCurrentFile(Session &session, const QString &path)
{
    ReturnLockKeeper *locks = session.lockKeeper;
    if (locks && !locks->beforeOpen(path))
        return false;
    const QString previous = session.state.CurrentFileName;
    session.state.CurrentFileName = path;
    session.prompter.setBusy(true);
    const OpenOutcome outcome = OpenReturnFile(session, path).outcome;
    session.prompter.setBusy(false);
    if (outcome != OpenOutcome::Loaded)
        session.state.CurrentFileName = previous;
    if (locks)
        locks->afterOpen(path, session.state.CurrentFileName == path);
    return outcome == OpenOutcome::Loaded;
}

// The lock's word on writing `path`; always yes without a lock keeper.
bool lockAllowsWrite(Session &session, const QString &path)
{
    ReturnLockKeeper *locks = session.lockKeeper;
    return !locks || locks->mayWrite(path);
}

void rearmFirstKeyRule(Session &session)
{
    if (session.view)
        session.view->firstKeyRuleRearmed();
}

// The writer never overwrites last year's return (it is the source of a
// rollover); the preparer is told so instead of seeing nothing happen.
bool writeReturn(Session &session, const QString &path)
{
    const WriteOutcome outcome = WriteReturnFile(session, path);
    if (outcome == WriteOutcome::Refused)
        session.prompter.inform(applicationTitle(),
            QStringLiteral("The file ") + QDir::toNativeSeparators(path)
                + QStringLiteral(" holds last year's return and is not overwritten.\n\n")
                + QStringLiteral("Please save this year's return under another name."),
            MessageIcon::Warning);
    return outcome == WriteOutcome::Written;
}

} // namespace

void installFileCommands(Session &session)
{
    session.saveCommand = [&session] { SaveReturn(session, session.state.CurrentFileName); };
    session.saveAsCommand = [&session] { SaveReturnAs(session, session.state.CurrentFileName); };
}

QString importedSaveName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    return name.left(dot + 1) + dataFileExtension(TaxYear);
}

bool SaveReturn(Session &session, QString &path)
{
    bool written = false;
    ReturnLockKeeper *locks = session.lockKeeper;
    const bool readOnly = locks && locks->readOnly();
    if (session.state.ImportedPriorYear || path.isEmpty() || readOnly)
        written = SaveReturnAs(session, path);
    else if (lockAllowsWrite(session, path))
        written = writeReturn(session, path);
    else if (locks && locks->saveAsChosen()) // someone else changed the file since it was read
        written = SaveReturnAs(session, path);
    rearmFirstKeyRule(session);
    return written;
}

bool SaveReturnAs(Session &session, QString &path)
{
    QString folder = dialogDirectory(session, QStringLiteral("Get"), QStringLiteral("Save As"), path);
    QString name;
    if (session.state.ImportedPriorYear) {
        name = importedSaveName(path);
        if (!thisYearFolder(session).isEmpty())
            folder = thisYearFolder(session);
    }
    // The folder ends in a separator, so that an empty name proposes no file.
    const QString proposed = folder.isEmpty() ? name : QDir(folder).path() + QLatin1Char('/') + name;
    QString chosen = session.prompter.chooseSaveFile(QStringLiteral("Save As"), proposed, dataFileFilter(TaxYear));
    if (chosen.isEmpty())
        return false;
    if (!QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        chosen += QLatin1Char('.') + dataFileExtension(TaxYear);

    // A file that was not written does not become the return's file.
    if (!lockAllowsWrite(session, chosen)) {
        rearmFirstKeyRule(session);
        return false;
    }
    const QString previous = path;
    path = chosen;
    const bool written = writeReturn(session, path);
    if (written) {
        recordRecentFile(session, path);
        session.state.ImportedPriorYear = false;
        if (ReturnLockKeeper *locks = session.lockKeeper)
            locks->savedAs(path);
    } else {
        path = previous;
    }
    rearmFirstKeyRule(session);
    return written;
}

void FileNew(Session &session)
{
    session.prompter.setBusy(true);
    if (session.NewReturn())
        closeReturnLock(session);
    session.prompter.setBusy(false);
}

void FileOpen(Session &session)
{
    DiscardedEdits edits(session);
    if (!saveBeforeOpening(session, edits))
        return;
    const QString folder = dialogDirectory(session, QStringLiteral("Get"), QStringLiteral("Open"), QString());
    const QString chosen = session.prompter.chooseOpenFile(QStringLiteral("Open"), folder, dataFileFilter(TaxYear));
    edits.keepIfNotReplaced(!chosen.isEmpty() && openAsCurrentFile(session, chosen));
}

void OpenNamedFile(Session &session, const QString &path)
{
    if (path.isEmpty())
        return;
    DiscardedEdits edits(session);
    if (!saveBeforeOpening(session, edits))
        return;
    edits.keepIfNotReplaced(openAsCurrentFile(session, path));
}

void OpenRecentFile(Session &session, int index, const QString &path)
{
    if (index < 1)
        return;
    OpenNamedFile(session, path);
}

void FileClose(Session &session)
{
    if (!session.NewReturn())
        return;
    closeReturnLock(session);
    session.state.CurrentFileName.clear();
    session.setCaption(emptiedCaption());
}

void FileSave(Session &session)
{
    SaveReturn(session, session.state.CurrentFileName);
}

void FileSaveAs(Session &session)
{
    SaveReturnAs(session, session.state.CurrentFileName);
}

} // namespace karno
