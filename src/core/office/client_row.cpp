/*
 * Builds the client list's row for one return. readClientRow reads the file into a fresh document
 * and, when the read fails, records only the reader's problem. For last year's file it gives just
 * the name and taxpayer number. Otherwise it copies page 1, cells of the page 2 computation grid,
 * the notes' dates, the check result and the newest print archive time. clientColumns is the one
 * table of headings and fields that the list, the CSV and the index all walk.
 */
#include "client_row.h"

#include "core/check/check_return.h"
#include "core/datafile/data_file_names.h"
#include "core/datafile/data_file_read.h"
#include "core/datafile/reader_steps.h"
#include "core/document/masks.h"
#include "core/io/file_name_bytes.h"
#include "print_archive_names.h"

#include <algorithm>

namespace karno
{

namespace
{

// Example: both boxes checked gives "Amended, Final"; neither checked gives an empty text.
QString amendedFinalText(const Page1 &page1)
{
    QStringList parts;
    if (page1.chkAmendedReturn != 0)
        parts << QStringLiteral("Amended");
    if (page1.chkFinalReturn != 0)
        parts << QStringLiteral("Final");
    return parts.join(QStringLiteral(", "));
}

} // namespace

const std::vector<ClientColumn> &clientColumns()
{
    // The third value marks the numeric columns and the fourth the workflow ones; the order of the
    // non-workflow columns is also the order of the fields on each index line.
    static const std::vector<ClientColumn> columns {
        { "Business name", &ClientRow::businessName },
        { "Taxpayer number", &ClientRow::taxpayerNumber },
        { "Locations", &ClientRow::locations, true },
        { "Total original cost", &ClientRow::totalOriginalCost, true },
        { "Total remaining cost", &ClientRow::totalRemainingCost, true },
        { "Tax due", &ClientRow::taxDue, true },
        { "Balance due", &ClientRow::balanceDue, true },
        { "Extension requested", &ClientRow::extensionRequested },
        { "Amended/final", &ClientRow::amendedFinal },
        { "Date filed", &ClientRow::fileDate },
        { "Last printed", &ClientRow::lastPrinted },
        { "Figures", &ClientRow::figures },
        { "File", &ClientRow::path },
        { "Problem", &ClientRow::problem },
        { "Check", &ClientRow::check },
        { "Status", &ClientRow::status, false, true },
        { "Preparer", &ClientRow::preparer, false, true },
        { "Due date", &ClientRow::dueDate, false, true },
        { "Extension filed", &ClientRow::extensionFiled, false, true },
    };
    return columns;
}

bool isPriorYearFile(const QString &path)
{
    // Matches only the extension of the year before TaxYear, ignoring case.
    return path.endsWith(QLatin1Char('.') + dataFileExtension(TaxYear - 1), Qt::CaseInsensitive);
}

QString checkResultText(int errors, int warnings)
{
    QStringList parts;
    if (errors > 0)
        parts << QStringLiteral("%1 error%2").arg(errors).arg(errors == 1 ? "" : "s");
    if (warnings > 0)
        parts << QStringLiteral("%1 warning%2").arg(warnings).arg(warnings == 1 ? "" : "s");
    return parts.isEmpty() ? QStringLiteral("passed") : parts.join(QStringLiteral(", "));
}

ClientRow readClientRow(const QString &path)
{
    ClientRow row;
    row.path = path;
    FreshCopy fresh;
    const ReturnDocument &doc = fresh.doc();
    const FileByBytes file(path);
    const ReturnFileRead read = readReturnFile(file.readablePath(), fresh.doc());
    if (read.status != ReturnFileRead::Status::Read) {
        // Only the path and the problem are set, so every figure column stays empty for an
        // unreadable file; simplified() collapses line breaks and runs of spaces in the text so it
        // fits one cell.
        row.problem = read.problem.title.trimmed() + QStringLiteral(": ") + read.problem.text.simplified();
        return row;
    }
    // This is checked only after a successful read, so last year's file that fails to read still
    // shows its problem.
    if (isPriorYearFile(path)) {
        row.businessName = doc.page1.txtName;
        row.taxpayerNumber = maskedOrEmpty(doc.page1.TaxpayerIDNo);
        return row;
    }
    const ComputationGrid &grid = doc.page2.grdComputationOfPPT;
    row.businessName = doc.page1.txtName;
    row.taxpayerNumber = maskedOrEmpty(doc.page1.TaxpayerIDNo);
    row.locations = doc.page1.txtNoDCLocation;
    row.totalOriginalCost = grid.at(6, 2);
    row.totalRemainingCost = grid.at(7, 3);
    row.taxDue = grid.at(11, 3);
    row.balanceDue = grid.at(16, 3);
    row.extensionRequested = maskedOrEmpty(doc.notes.mskDateOfExtensionRequest);
    row.amendedFinal = amendedFinalText(doc.page1);
    row.fileDate = maskedOrEmpty(doc.notes.mskDateReturnFiled);
    // One check gives both columns: its stale-figure findings are the ones
    // HasStaleFigures looks for.
    const QList<CheckFinding> findings = CheckReturn(doc);
    // figures stays empty unless at least one finding is a stale figure.
    if (std::any_of(findings.begin(), findings.end(), isStaleFigure))
        row.figures = QStringLiteral("figures stale");
    const FindingCounts counts = countFindings(findings);
    row.check = checkResultText(counts.errors, counts.warnings);
    // Taken from the print archive beside the return; when no job has been archived, the column
    // stays empty.
    const QDateTime printed = lastPrinted(path);
    if (printed.isValid())
        row.lastPrinted = printed.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    return row;
}

} // namespace karno
