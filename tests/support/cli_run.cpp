#include "cli_run.h"

#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/datafile/open_return_file.h"
#include "core/session/session.h"
#include "scripted_prompter.h"

#include <QFile>
#include <QProcess>

namespace karno::test
{

CliRun runKarnoCli(const QString &binDir, const QStringList &args)
{
    QProcess process;
    process.start(binDir + QStringLiteral("/karno-cli"), args);
    process.waitForFinished(60000);
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
}

bool writeCurrentReturn(const QString &path, const ReturnDocument &doc)
{
    ReturnDocument copy = doc;
    FileImage image;
    image.doc = &copy;
    image.returnStatus = QStringLiteral("Scratch");
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(writeLayout(currentLayout(), image)) >= 0 && file.flush();
}

ReturnDocument readReturnFile(const QString &path)
{
    ScriptedPrompter prompter;
    Session session(prompter);
    session.state.BatchActive = true;
    if (OpenReturnFile(session, path).outcome != OpenOutcome::Loaded)
        return {};
    return session.doc;
}

} // namespace karno::test
