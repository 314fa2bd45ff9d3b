/*
 * Runs the built command-line program as a child process and captures its exit code and both
 * outputs, and reads return files through the same open command the application uses, in batch
 * mode.
 */
#include "cli_run.h"

#include "core/commands/open_return_file.h"
#include "core/session/session.h"
#include "scripted_prompter.h"

#include <QProcess>

namespace karno::test
{

CliRun runKarnoCli(const QStringList &args)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these leaves the child without a runtime folder or a chosen display platform, as on
    // a bare machine.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KARNO_BIN_DIR "/karno-cli"), args);
    process.waitForFinished(120000);
    // A child that did not exit normally, such as one that crashed, reports -1 instead of its exit
    // code.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
        process.readAllStandardError() };
}

ReturnDocument readReturnFile(const QString &path)
{
    ScriptedPrompter prompter;
    Session session(prompter);
    // Opens as in batch mode; any outcome other than Loaded returns a new, empty return.
    session.state.BatchActive = true;
    if (OpenReturnFile(session, path).outcome != OpenOutcome::Loaded)
        return {};
    return session.doc;
}

} // namespace karno::test
