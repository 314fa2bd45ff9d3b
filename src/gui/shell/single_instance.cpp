/*
 * Guards against a second running copy with a QLockFile for each tax year. Only when another copy
 * holds the lock does allowStart ask the user.
 */
#include "gui/shell/single_instance.h"

#include "core/document/return_document.h"
#include "core/session/prompter.h"

#include <QDir>
#include <QStandardPaths>

namespace karno::gui
{

SingleInstance::SingleInstance(const QString &lockPath)
    : m_lock(std::make_unique<QLockFile>(lockPath))
{
    // With a stale time of zero, age alone never makes the lock stale, so a copy that runs for a
    // long time keeps it.
    m_lock->setStaleLockTime(0);
}

QString SingleInstance::defaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/karno") + QString::number(TaxYear) + QStringLiteral(".lock");
}

QString SingleInstance::question()
{
    return QStringLiteral("A copy of this program is already running and can be selected from the taskbar.  Choose "
                          "YES to start an additional copy.");
}

bool SingleInstance::allowStart(Prompter &prompter)
{
    // tryLock(0) does not wait. Any failure other than LockFailedError lets the program start.
    if (m_lock->tryLock(0) || m_lock->error() != QLockFile::LockFailedError)
        return true; // A lock that cannot be made at all does not stop the program.
    const Answer answer
        = prompter.ask({ QStringLiteral("KARNO"), question(), ButtonSet::YesNo, Answer::Yes, MessageIcon::Question });
    return answer == Answer::Yes;
}

} // namespace karno::gui
