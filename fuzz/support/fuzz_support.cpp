/*
 * Helpers shared by the fuzz harnesses. They start one offscreen Qt application with its messages
 * discarded, and turn the fuzzer's bytes into a QByteArray or into a file at one fixed temporary
 * path. Two drivers then run a return through opening and JSON export, or an asset table through
 * planning and landing. Each input overwrites the file of the one before. openAndExport starts Qt
 * itself, but planAssets does not, so callers of planAssets call startQt first.
 */
#include "fuzz_support.h"

#include "core/assets/asset_import.h"
#include "core/commands/open_return_file.h"
#include "core/datafile/json_export.h"
#include "core/session/session.h"
#include "support/silent_prompter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace karno::fuzz
{

namespace
{

void ignoreMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

void startQt()
{
    // Kept static because the application refers to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "karno-fuzz";
    static char *argv[] = { name, nullptr };
    // Later calls return here, so the application is created once per process.
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(ignoreMessages);
    // The application is never deleted and lasts as long as the fuzzing process.
    new QGuiApplication(argc, argv);
}

QByteArray inputBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

QString inputFile(const QByteArray &bytes)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("INPUT.D19"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort(); // the harness cannot work without its input
    return path;
}

void openAndExport(const QByteArray &bytes)
{
    startQt();
    test::SilentPrompter prompter;
    Session session(prompter);
    // The session is marked as a batch run before the open.
    session.state.BatchActive = true;
    const OpenResult result = OpenReturnFile(session, inputFile(bytes));
    // Only a loaded return is exported; every other outcome ends this input.
    if (result.outcome == OpenOutcome::Loaded)
        returnJson(session.doc, { result.layout, session.state.ReturnStatus, session.state.ImportedPriorYear });
}

void planAssets(const SheetTable &table)
{
    test::SilentPrompter prompter;
    Session session(prompter);
    AssetImportOptions options;
    options.mapping = guessAssetMapping(table);
    options.defaultCategory = 2;
    options.yearOnlyMonth = 6;
    options.categoryNames.set(QStringLiteral("Furniture"), 2);
    const AssetImportPlan plan = planAssetImport(session.doc, table, options);
    // Rows are landed only when the plan has at least one row to land.
    if (plan.landingCount() > 0)
        landAssetImport(session, plan);
}

} // namespace karno::fuzz
