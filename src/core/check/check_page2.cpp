#include "check_rules.h"
#include "core/document/amounts.h"

namespace karno::check
{

namespace
{

bool noDigits(const QString &masked)
{
    // A field is judged by its digits alone: true when maskDigits leaves nothing.
    return maskDigits(masked).isEmpty();
}

void checkPreparer(const Page2 &p, Findings &findings)
{
    struct Detail {
        bool missing;
        const char *what;
        const char *name;
    };
    // Each missing preparer detail is a separate warning on its own field.
    const Detail details[] = {
        { p.txtFirmName.trimmed().isEmpty(), "firm name", "txtFirmName" },
        { p.txtAddress.trimmed().isEmpty(), "firm address", "txtAddress" },
        { p.txtPreparerPTIN.trimmed().isEmpty(), "FEIN, SSN or PTIN", "txtPreparerPTIN" },
        { noDigits(p.mskDayTimePhonePreparer), "telephone number", "mskDayTimePhonePreparer" },
    };
    for (const Detail &d : details)
        if (d.missing)
            findings.warning("P2-PREPARER-MISSING",
                QStringLiteral("Page 2: the preparer's ") + QLatin1String(d.what) + QStringLiteral(" is missing."),
                field(d.name));
}

// Line 14, the balance due, is the voucher's amount of payment: a tax above
// the payments with no balance due on line 14 prints a voucher for nothing.
void checkBalanceDue(const Page2 &p, Findings &findings)
{
    const auto &grid = p.grdComputationOfPPT;
    const double tax = cellValue(grid.at(11, 3));
    const double payments = cellValue(grid.at(12, 3)) + cellValue(grid.at(13, 3)) - cellValue(grid.at(14, 3));
    const double due = tax - payments;
    if (due > 0 && cellValue(grid.at(16, 3)) <= 0)
        findings.error("P2-VOUCHER-EMPTY",
            QStringLiteral("Page 2: a balance due of ") + formatWholeDollars(due)
                + QStringLiteral(" (line 9 minus line 13), but line 14, the payment voucher's amount, is empty."),
            cell("grdComputationOfPPT", 0, 16, 3));
}

} // namespace

void checkPage2(const ReturnDocument &doc, Findings &findings)
{
    checkPreparer(doc.page2, findings);
    checkBalanceDue(doc.page2, findings);
}

bool extensionRequested(const ReturnDocument &doc)
{
    const Extension &e = doc.extension;
    // Any one of the three entries, including the request date kept in the notes, counts as a
    // request.
    return !e.txtName.trimmed().isEmpty() || !noDigits(e.TaxpayerIDNo)
        || !noDigits(doc.notes.mskDateOfExtensionRequest);
}

void checkExtension(const ReturnDocument &doc, Findings &findings)
{
    const Extension &e = doc.extension;
    if (extensionRequested(doc) && e.grdEstimatedCost.at(1, 3).trimmed().isEmpty())
        findings.error("EXT-LINE1-MISSING",
            QStringLiteral("Extension: an extension is requested, but line 1, the estimated taxable "
                           "remaining cost, is empty."),
            cell("grdEstimatedCost", 0, 1, 3));
}

} // namespace karno::check
