// karno-cli print FILE --pdf OUT [--pages LIST] [--copies N] [--include-notes]

#include "cli_command.h"
#include "cli_print_archive.h"
#include "cli_prompter.h"
#include "command_line.h"
#include "core/commands/open_return_file.h"
#include "core/document/page2_identity.h"
#include "core/io/durable_save.h"
#include "core/session/session.h"
#include "core/settings/preparer_info.h"
#include "core/settings/profile_file.h"
#include "core/settings/settings_location.h"
#include "print/print_driver.h"
#include "print/print_observer.h"
#include "print/renderer_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>
#include <cstring>

namespace karno::cli
{

namespace
{

void errorLine(const QString &line)
{
    CliPrompter::reportAbout(QString(), line);
}

// Turns the print driver's callbacks into single lines on standard error; printError flattens the
// line breaks in its text so that one error stays one line.
class StandardErrorObserver : public PrintObserver
{
public:
    void pageSkipped(const QString &progressLine) override
    {
        errorLine(progressLine + QStringLiteral(": this page cannot be printed yet, skipped"));
    }
    void printError(const QString &title, const QString &text) override
    {
        errorLine(
            title + QStringLiteral(": ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
    }
};

struct PrintArguments {
    QString file;
    QString pdf;
    PrintSelection selection;
};

constexpr const char *Usage = "karno-cli print FILE --pdf OUT [--pages LIST] [--copies N] [--include-notes]";

// Reads the arguments; an empty text on success, else the usage error.
QString parseArguments(const CommandLine &line, PrintArguments &parsed)
{
    const QStringList files = line.positional();
    // With more than one positional argument, the second one is named in the error and the rest
    // are not looked at.
    if (files.size() > 1)
        return QStringLiteral("unexpected argument \"%1\"").arg(files.at(1));
    parsed.file = files.value(0);
    parsed.pdf = line.value(QStringLiteral("pdf"));
    const QString pages = line.value(QStringLiteral("pages"));
    const QString copies = line.value(QStringLiteral("copies"));
    const bool includeNotes = line.isSet(QStringLiteral("include-notes"));
    if (parsed.file.isEmpty())
        return QStringLiteral("print needs a FILE");
    if (parsed.pdf.isEmpty())
        return QStringLiteral("print needs --pdf OUT");

    // --copies defaults to "1", so leaving it out passes; "0", "-2" or "two" are refused here. The
    // count is stored as its own number, so "007" is kept as "7".
    bool ok = false;
    const int count = copies.toInt(&ok);
    if (!ok || count < 1)
        return QStringLiteral("--copies needs a whole number of at least 1, not \"%1\"").arg(copies);
    parsed.selection.copiesText = QString::number(count);

    // --pages defaults to "all". In that mode --include-notes only sets includeGeneralNotes, while
    // with a list of names it adds GeneralNotes to the selected pages.
    if (pages == QLatin1String("all")) {
        parsed.selection.mode = PrintMode::AllPages;
        parsed.selection.includeGeneralNotes = includeNotes;
        return {};
    }
    parsed.selection.mode = PrintMode::SelectedPages;
    // Each comma-separated name is trimmed, so "a, b" reads as two names; the first name
    // pageFromCliName does not know ends the parse and is quoted untrimmed.
    for (const QString &name : pages.split(QLatin1Char(','))) {
        const std::optional<PageKind> page = pageFromCliName(name.trimmed());
        if (!page)
            return QStringLiteral("unknown page \"%1\" in --pages").arg(name);
        parsed.selection.selectedPages.insert(*page);
    }
    if (includeNotes)
        parsed.selection.selectedPages.insert(PageKind::GeneralNotes);
    return {};
}

// Puts the finished PDF `written` in the place of `target` durably.
bool replaceFile(const QString &written, const QString &target, QString &reason)
{
    // The finished temporary is read whole into memory and handed to saveDurably, which writes the
    // target; if the save fails, its errno text becomes the reason.
    QFile finished(written);
    if (!finished.open(QIODevice::ReadOnly)) {
        reason = finished.errorString();
        return false;
    }
    const QByteArray bytes = finished.readAll();
    if (finished.error() != QFileDevice::NoError) {
        reason = finished.errorString();
        return false;
    }
    const SaveResult saved = saveDurably(target, bytes);
    if (!saved.saved())
        reason = QString::fromLocal8Bit(std::strerror(saved.error));
    return saved.saved();
}

int runPrint(const QStringList &args)
{
    CommandLine line(Usage);
    line.addValue({ QStringLiteral("pdf") }, QStringLiteral("OUT"));
    line.addValue({ QStringLiteral("pages") }, QStringLiteral("LIST"), QStringLiteral("all"));
    line.addValue({ QStringLiteral("copies") }, QStringLiteral("N"), QStringLiteral("1"));
    line.addFlag({ QStringLiteral("include-notes") });
    if (!line.parse(args))
        return ExitUsage;
    PrintArguments parsed;
    if (const QString why = parseArguments(line, parsed); !why.isEmpty())
        return line.usageError(why);

    // Questions get their default answer; messages become lines on standard error.
    CliPrompter prompter;
    Session session(prompter);
    session.state.BatchActive = true;
    const OpenResult opened = OpenReturnFile(session, parsed.file);
    if (opened.outcome != OpenOutcome::Loaded) {
        errorLine(QStringLiteral("%1 was not read").arg(parsed.file));
        return ExitFileError;
    }
    // Page 2 names page 1's taxpayer, as the desktop program keeps it.
    FollowPage1Identity(session.doc);

    // Printed to a temporary and put in OUT's place once complete: a failed
    // job leaves an earlier OUT as it was.
    const QFileInfo out(parsed.pdf);
    // The temporary is opened only to create its name and is closed again so the printer can write
    // to that path; the QTemporaryFile object still removes it when runPrint returns.
    QTemporaryFile partial;
    if (!partial.open()) {
        errorLine(QStringLiteral("cannot write %1: %2").arg(parsed.pdf, partial.errorString()));
        return ExitFileError;
    }
    partial.close();

    StandardErrorObserver observer;
    PrintOutcome outcome;
    {
        const CliPrintArchive archive(parsed.file);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(partial.fileName());
        // The letters merge the preparer's data of the same settings file the
        // desktop program reads.
        PreparerInfo preparer;
        loadPreparerInfo(preparer, ProfileFile(runSettingsFilePath()));
        outcome = PrintPages(parsed.selection, session.doc, printer, observer, builtInRenderers(preparer));
    }
    if (outcome.errors > 0) {
        errorLine(QStringLiteral("%1 was not written: printing failed").arg(parsed.pdf));
        return ExitFileError;
    }
    // With no errors and no sheets printed, the run counts as a success, but OUT is not touched.
    if (outcome.sheets == 0) {
        errorLine(QStringLiteral("nothing to print: %1 was not written").arg(parsed.pdf));
        return ExitOk;
    }
    QString reason;
    if (!replaceFile(partial.fileName(), out.absoluteFilePath(), reason)) {
        errorLine(QStringLiteral("cannot write %1: %2").arg(parsed.pdf, reason));
        return ExitFileError;
    }
    // The written file is given owner read and write and read-only access for group and others,
    // whatever permissions the save left it with.
    QFile::setPermissions(out.absoluteFilePath(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return ExitOk;
}

// The trailing true is the needsFonts flag, which makes main start a GUI application on the
// offscreen platform for this command.
const CommandRegistration registration({ "print", Usage, runPrint, true });

} // namespace

} // namespace karno::cli
