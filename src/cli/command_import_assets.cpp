// karno-cli import-assets SHEET --return FILE --location N ...: a client's
// asset list into Schedule A of one location, written back only whole.
#include "cli_command.h"
#include "cli_session.h"
#include "command_line.h"
#include "core/assets/asset_import.h"
#include "core/assets/asset_sheet.h"
#include "core/datafile/open_return_file.h"

#include <QTextStream>

namespace karno::cli
{

namespace
{

const char *const Usage = "karno-cli import-assets SHEET --return FILE --location N [--sheet NAME] "
                          "[--map COL=FIELD,...] [--append|--replace] [--category 1|2|3] [--skip-bad] [--force]";

struct ImportArguments {
    QString sheetPath;
    QString returnPath;
    QString sheetName;
    QString map;
    int location = 0;
    int category = 0;
    AssetImportMode mode = AssetImportMode::Append;
    bool skipBad = false;
    bool force = false;
};

// The arguments, or the usage error to report.
QString parseArguments(const CommandLine &line, ImportArguments &parsed)
{
    const QStringList sheets = line.positional();
    if (sheets.size() > 1)
        return QStringLiteral("only one SHEET");
    parsed.sheetPath = sheets.value(0);
    parsed.returnPath = line.value(QStringLiteral("return"));
    parsed.sheetName = line.value(QStringLiteral("sheet"));
    parsed.map = line.value(QStringLiteral("map"));
    if (line.isSet(QStringLiteral("location"))) {
        bool ok = false;
        parsed.location = line.value(QStringLiteral("location")).toInt(&ok);
        if (!ok || parsed.location < 1 || parsed.location > LocationCount)
            return QStringLiteral("--location needs a number from 1 to 10");
    }
    if (line.isSet(QStringLiteral("category"))) {
        bool ok = false;
        parsed.category = line.value(QStringLiteral("category")).toInt(&ok);
        if (!ok || parsed.category < 1 || parsed.category > 3)
            return QStringLiteral("--category needs 1, 2 or 3");
    }
    if (line.isSet(QStringLiteral("append")) && line.isSet(QStringLiteral("replace")))
        return QStringLiteral("--append and --replace exclude each other");
    parsed.mode = line.isSet(QStringLiteral("replace")) ? AssetImportMode::Replace : AssetImportMode::Append;
    parsed.skipBad = line.isSet(QStringLiteral("skip-bad"));
    parsed.force = line.isSet(QStringLiteral("force"));
    if (parsed.sheetPath.isEmpty() || parsed.returnPath.isEmpty() || parsed.location == 0)
        return QStringLiteral("SHEET, --return FILE and --location N are needed");
    return QString();
}

int runImportAssets(const QStringList &argList)
{
    CommandLine line(Usage);
    line.addValue({ QStringLiteral("return") }, QStringLiteral("FILE"));
    line.addValue({ QStringLiteral("location") }, QStringLiteral("N"));
    line.addValue({ QStringLiteral("sheet") }, QStringLiteral("NAME"));
    line.addValue({ QStringLiteral("map") }, QStringLiteral("COL=FIELD,..."));
    line.addValue({ QStringLiteral("category") }, QStringLiteral("1|2|3"));
    for (const char *flag : { "append", "replace", "skip-bad", "force" })
        line.addFlag({ QString::fromLatin1(flag) });
    if (!line.parse(argList))
        return ExitUsage;
    ImportArguments args;
    if (const QString why = parseArguments(line, args); !why.isEmpty())
        return line.usageError(why);

    QTextStream err(stderr);
    const SheetReadResult sheet = readAssetSheet(args.sheetPath, args.sheetName);
    if (!sheet.error.isEmpty()) {
        err << args.sheetPath << ": " << sheet.error << "\n";
        return ExitFileError;
    }
    AssetImportOptions options;
    options.location = args.location;
    options.mode = args.mode;
    options.defaultCategory = args.category;
    const MappingParse mapping = parseAssetMapping(args.map, sheet.table.header, guessAssetMapping(sheet.table.header));
    if (!mapping.error.isEmpty())
        return line.usageError(QStringLiteral("--map: ") + mapping.error);
    options.mapping = mapping.mapping;

    CliSession cli;
    cli.prompter.currentFile = args.returnPath;
    if (OpenReturnFile(cli.session, args.returnPath).outcome != OpenOutcome::Loaded) {
        cli.prompter.report(QStringLiteral("not read"));
        return ExitFileError;
    }
    const AssetImportPlan plan = planAssetImport(cli.session.doc, sheet.table, options);
    for (const PlannedAssetRow &row : plan.rows)
        if (!row.lands())
            err << args.sheetPath << ": row " << row.sheetRow << ": " << row.refusal << "\n";
    if (plan.refusedCount() > 0 && !args.skipBad) {
        err << args.sheetPath << ": nothing imported: " << plan.refusedCount()
            << " row(s) cannot land (--skip-bad imports the others)\n";
        return ExitFileError;
    }
    if (plan.landingCount() == 0) {
        err << args.sheetPath << ": nothing imported: no row lands\n";
        return ExitFileError;
    }

    landAssetImport(cli.session, plan);
    if (!cli.writeReturn(args.returnPath, args.force))
        return ExitFileError;
    QTextStream(stdout) << args.returnPath << ": " << plan.landingCount() << " row(s) imported into location "
                        << args.location << "\n";
    return ExitOk;
}

const CommandRegistration registration({ "import-assets", Usage, runImportAssets });

} // namespace

} // namespace karno::cli
