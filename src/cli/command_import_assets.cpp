// karno-cli import-assets SHEET --return FILE --location N ...: a client's
// asset list into Schedule A, written back only whole.
#include "cli_command.h"
#include "cli_session.h"
#include "command_line.h"
#include "core/assets/asset_import.h"
#include "core/assets/asset_sheet.h"
#include "core/assets/remembered_import.h"
#include "core/commands/open_return_file.h"
#include "core/office/file_stamps.h"

#include <QTextStream>

namespace karno::cli
{

namespace
{

// Shown by CommandLine with usage errors.
const char *const Usage = "karno-cli import-assets SHEET --return FILE --location N [--sheet NAME] "
                          "[--map COL=FIELD,...] [--append|--replace] [--category 1|2|3] "
                          "[--categories NAME=N,...] [--month M] [--skip-bad] [--force]";

// Zero in location, category or month means the option was not given.
struct ImportArguments {
    QString sheetPath;
    QString returnPath;
    QString sheetName;
    QString map;
    QString categoryNames;
    int location = 0;
    int category = 0;
    int month = 0;
    AssetImportMode mode = AssetImportMode::Append;
    // Kept apart from mode because mode defaults to Append; only an explicit --append lets
    // repeated rows be imported again.
    bool appendAsked = false;
    bool skipBad = false;
    bool force = false;
};

// A whole number from `first` to `last`, or nothing.
std::optional<int> numberIn(const QString &text, int first, int last)
{
    // Bounds are inclusive; text that is not a whole number, or "11" against 1 to 10, gives
    // nothing.
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < first || n > last)
        return std::nullopt;
    return n;
}

// The arguments, or the usage error to report.
QString parseArguments(const CommandLine &line, ImportArguments &parsed)
{
    // More than one SHEET is reported before the options; a missing SHEET is reported only after
    // them, so a bad option value is named first.
    const QStringList sheets = line.positional();
    if (sheets.size() > 1)
        return QStringLiteral("only one SHEET");
    parsed.sheetPath = sheets.value(0);
    parsed.returnPath = line.value(QStringLiteral("return"));
    parsed.sheetName = line.value(QStringLiteral("sheet"));
    parsed.map = line.value(QStringLiteral("map"));
    parsed.categoryNames = line.value(QStringLiteral("categories"));
    if (line.isSet(QStringLiteral("location"))) {
        const auto location = numberIn(line.value(QStringLiteral("location")), 1, LocationCount);
        if (!location)
            return QStringLiteral("--location needs a number from 1 to 10");
        parsed.location = *location;
    }
    if (line.isSet(QStringLiteral("category"))) {
        const auto category = numberIn(line.value(QStringLiteral("category")), 1, 3);
        if (!category)
            return QStringLiteral("--category needs 1, 2 or 3");
        parsed.category = *category;
    }
    if (line.isSet(QStringLiteral("month"))) {
        const auto month = numberIn(line.value(QStringLiteral("month")), 1, 12);
        if (!month)
            return QStringLiteral("--month needs a month from 1 to 12");
        parsed.month = *month;
    }
    if (line.isSet(QStringLiteral("append")) && line.isSet(QStringLiteral("replace")))
        return QStringLiteral("--append and --replace exclude each other");
    // Replace only when --replace is given; otherwise Append, whether or not --append was given.
    parsed.mode = line.isSet(QStringLiteral("replace")) ? AssetImportMode::Replace : AssetImportMode::Append;
    parsed.appendAsked = line.isSet(QStringLiteral("append"));
    parsed.skipBad = line.isSet(QStringLiteral("skip-bad"));
    parsed.force = line.isSet(QStringLiteral("force"));
    if (parsed.sheetPath.isEmpty() || parsed.returnPath.isEmpty())
        return QStringLiteral("SHEET and --return FILE are needed");
    return QString();
}

// "location " when the rows land in one location, "locations " otherwise, followed by the plan's
// numbers.
QString locationNames(const AssetImportPlan &plan)
{
    return (plan.landingLocations().size() == 1 ? QStringLiteral("location ") : QStringLiteral("locations "))
        + plan.landingLocationNumbers();
}

// Why the plan writes nothing, line by line on standard error; true when it
// may be written.
bool planMayLand(const AssetImportPlan &plan, const ImportArguments &args, QTextStream &err)
{
    // Every refused row is printed before the decision, so the user sees all reasons at once.
    const QString &sheet = args.sheetPath;
    bool yearOnly = false;
    for (const PlannedAssetRow &row : plan.rows) {
        if (row.lands())
            continue;
        err << sheet << ": row " << row.sheetRow << ": " << row.refusal << "\n";
        // Any year-only refusal adds a single hint about --month after the rows.
        yearOnly = yearOnly || row.refusal == yearOnlyRefusal();
    }
    if (yearOnly)
        err << sheet << ": --month M gives the month of the dates that give only the year\n";
    // Checked in order: a missing category, refused rows without --skip-bad, no landing row, then
    // rows refused as repeats; the first that applies ends the import.
    if (plan.categoryMissing) {
        err << sheet << ": nothing imported: " << plan.refusal() << " (--category 1|2|3 gives every row one)\n";
        return false;
    }
    if (plan.refusedCount() > 0 && !args.skipBad) {
        err << sheet << ": nothing imported: " << plan.refusedCount()
            << " row(s) cannot land (--skip-bad imports the others)\n";
        return false;
    }
    if (plan.landingCount() == 0) {
        err << sheet << ": nothing imported: no row lands\n";
        return false;
    }
    if (plan.refusedAsRepeat()) {
        err << sheet << ": nothing imported: " << plan.refusal()
            << " (--append imports them again, --replace replaces the location's rows)\n";
        return false;
    }
    return true;
}

// Parses the options, reads the sheet, builds the column mapping and category names, opens the
// return, plans the import, and lands and writes it only when the plan passes every check. It then
// prints the count on standard output and remembers the columns used.
int runImportAssets(const QStringList &argList)
{
    CommandLine line(Usage);
    line.addValue({ QStringLiteral("return") }, QStringLiteral("FILE"));
    line.addValue({ QStringLiteral("location") }, QStringLiteral("N"));
    line.addValue({ QStringLiteral("sheet") }, QStringLiteral("NAME"));
    line.addValue({ QStringLiteral("map") }, QStringLiteral("COL=FIELD,..."));
    line.addValue({ QStringLiteral("category") }, QStringLiteral("1|2|3"));
    line.addValue({ QStringLiteral("categories") }, QStringLiteral("NAME=N,..."));
    line.addValue({ QStringLiteral("month") }, QStringLiteral("M"));
    for (const char *flag : { "append", "replace", "skip-bad", "force" })
        line.addFlag({ QString::fromLatin1(flag) });
    if (!line.parse(argList))
        return ExitUsage;
    ImportArguments args;
    if (const QString why = parseArguments(line, args); !why.isEmpty())
        return line.usageError(why);

    QTextStream err(stderr);
    // The sheet is read before the return is opened, so a sheet error never opens the return.
    const SheetReadResult sheet = readAssetSheet(args.sheetPath, args.sheetName);
    if (!sheet.error.isEmpty()) {
        err << args.sheetPath << ": " << sheet.error << "\n";
        return ExitFileError;
    }
    const RememberedAssetImport remembered = readRememberedAssetImport(args.returnPath);
    // The base mapping is guessed from the sheet and adjusted by the columns remembered for this
    // return; --map is then parsed against it.
    const MappingParse mapping = parseAssetMapping(args.map, sheet.table.header,
        withRememberedColumns(guessAssetMapping(sheet.table), sheet.table.header, remembered));
    if (!mapping.error.isEmpty())
        return line.usageError(QStringLiteral("--map: ") + mapping.error);
    const CategoryNamesParse names = parseCategoryNames(args.categoryNames, remembered.categoryNames);
    if (!names.error.isEmpty())
        return line.usageError(QStringLiteral("--categories: ") + names.error);
    // Without --location, rows can only be routed by a mapped Location column; with neither there
    // is nowhere to put them.
    if (args.location == 0 && mapping.mapping.column(AssetField::Location) < 0)
        return line.usageError(QStringLiteral("--location N is needed: no Location column routes the rows"));

    AssetImportOptions options;
    options.location = args.location;
    options.mode = args.mode;
    options.appendRepeats = args.appendAsked;
    options.defaultCategory = args.category;
    options.yearOnlyMonth = args.month;
    options.mapping = mapping.mapping;
    options.categoryNames = names.names;

    // Rows above the header are reported but do not stop the import.
    for (const SkippedSheetRow &skipped : sheet.table.skippedRows)
        err << args.sheetPath << ": row " << skipped.sheetRow << " skipped, above the header on row "
            << sheet.table.headerRowNumber << ": \"" << skipped.text << "\"\n";

    CliSession cli;
    cli.prompter.currentFile = args.returnPath;
    // Taken before opening, so the stamp describes the file as it was when read.
    const std::optional<FileStamp> read = fileStampOf(args.returnPath);
    if (OpenReturnFile(cli.session, args.returnPath).outcome != OpenOutcome::Loaded) {
        cli.prompter.report(QStringLiteral("not read"));
        return ExitFileError;
    }
    // Written back over itself only if nobody changed it in the meantime.
    rememberFileStamp(args.returnPath, read);
    const AssetImportPlan plan = planAssetImport(cli.session.doc, sheet.table, options);
    if (!planMayLand(plan, args, err))
        return ExitFileError;

    // Landing only changes the session in memory; if the write below is refused or fails, the file
    // keeps its old rows.
    landAssetImport(cli.session, plan);
    // --force passes to the lock check, letting the write go over another session's lock or a
    // change made since reading.
    if (!cli.writeReturn(args.returnPath, args.force))
        return ExitFileError;
    QTextStream out(stdout);
    // Example: "ret.D19: 5 row(s) imported into location 3", with " (2 of them disposals, into
    // Schedule C)" added when there are disposals.
    out << args.returnPath << ": " << plan.landingCount() << " row(s) imported into " << locationNames(plan);
    if (plan.disposalCount() > 0)
        out << " (" << plan.disposalCount() << " of them disposals, into Schedule C)";
    out << "\n";
    // Written only when the columns or category names differ from what was remembered; failing to
    // write them is a warning and the exit stays ExitOk.
    const RememberedAssetImport next
        = rememberedAfter(remembered, options.mapping, sheet.table.header, options.categoryNames);
    if (next != remembered && !writeRememberedAssetImport(args.returnPath, next))
        err << args.returnPath << ": the list's columns could not be remembered in "
            << rememberedAssetImportPath(args.returnPath) << "\n";
    return ExitOk;
}

// Built during static initialisation, adding the command to commands() before main runs.
const CommandRegistration registration({ "import-assets", Usage, runImportAssets });

} // namespace

} // namespace karno::cli
