// karno-cli import-assets SHEET --return FILE --location N ...: a client's
// asset list into Schedule A of one location, written back only whole.
#include "cli_command.h"
#include "cli_session.h"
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

int usageError(const QString &why)
{
    QTextStream(stderr) << "karno-cli import-assets: " << why << "\nusage: " << Usage << "\n";
    return ExitUsage;
}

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
QString parseArguments(const QStringList &args, ImportArguments &parsed)
{
    bool modeGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        auto value = [&](QString &into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        QString text;
        if (arg == QLatin1String("--return")) {
            if (!value(parsed.returnPath))
                return QStringLiteral("--return needs a file name");
        } else if (arg == QLatin1String("--sheet")) {
            if (!value(parsed.sheetName))
                return QStringLiteral("--sheet needs a sheet name");
        } else if (arg == QLatin1String("--map")) {
            if (!value(parsed.map))
                return QStringLiteral("--map needs COL=FIELD,...");
        } else if (arg == QLatin1String("--location")) {
            bool ok = false;
            if (!value(text) || (parsed.location = text.toInt(&ok), !ok) || parsed.location < 1
                || parsed.location > LocationCount)
                return QStringLiteral("--location needs a number from 1 to 10");
        } else if (arg == QLatin1String("--category")) {
            bool ok = false;
            if (!value(text) || (parsed.category = text.toInt(&ok), !ok) || parsed.category < 1 || parsed.category > 3)
                return QStringLiteral("--category needs 1, 2 or 3");
        } else if (arg == QLatin1String("--append") || arg == QLatin1String("--replace")) {
            const auto mode = arg == QLatin1String("--append") ? AssetImportMode::Append : AssetImportMode::Replace;
            if (modeGiven && mode != parsed.mode)
                return QStringLiteral("--append and --replace exclude each other");
            parsed.mode = mode;
            modeGiven = true;
        } else if (arg == QLatin1String("--skip-bad")) {
            parsed.skipBad = true;
        } else if (arg == QLatin1String("--force")) {
            parsed.force = true;
        } else if (arg.startsWith(QLatin1Char('-'))) {
            return QStringLiteral("unknown option ") + arg;
        } else if (parsed.sheetPath.isEmpty()) {
            parsed.sheetPath = arg;
        } else {
            return QStringLiteral("only one SHEET");
        }
    }
    if (parsed.sheetPath.isEmpty() || parsed.returnPath.isEmpty() || parsed.location == 0)
        return QStringLiteral("SHEET, --return FILE and --location N are needed");
    return QString();
}

int runImportAssets(const QStringList &argList)
{
    ImportArguments args;
    if (const QString why = parseArguments(argList, args); !why.isEmpty())
        return usageError(why);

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
        return usageError(QStringLiteral("--map: ") + mapping.error);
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
