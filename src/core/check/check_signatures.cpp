/*
 * Checks the signature blocks of a return and a few facts that span its forms, adding warnings and
 * errors to the shared Findings. Page 2's title, dates, phones and PTIN are always checked. The
 * extension's matching fields are checked only when extensionRequested holds, and a missing entry
 * is never warned there. A Block carries the page label that starts every message and the form
 * name that goes into each FindingTarget, so one set of helpers serves both blocks even though
 * their field names are the same.
 */
#include "check_rules.h"
#include "core/document/amounts.h"
#include "core/document/date_text.h"

#include <QRegularExpression>

namespace karno::check
{

namespace
{

// The tax year runs from July 1 of the year before.
const QDate TaxYearStart(TaxYear - 1, 7, 1);

// Page 2 passes an empty form; the extension passes frmExtension, which tells its targets apart
// from page 2's fields of the same name.
struct Block {
    const char *page; // "Page 2", "Extension"
    const char *form; // the page's form when its field names are shared
};

FindingTarget fieldOf(const Block &block, const char *name)
{
    return { QLatin1String(name), 0, 0, 0, QLatin1String(block.form) };
}

QString where(const Block &block)
{
    return QLatin1String(block.page) + QStringLiteral(": ");
}

bool noDigits(const QString &masked)
{
    // A masked entry whose maskDigits result is empty counts as not filled in, whatever mask
    // characters it still shows.
    return maskDigits(masked).isEmpty();
}

void checkDate(const Block &block, const QString &date, const char *name, const QString &whose, const QDate &today,
    bool missingIsWarned, Findings &findings)
{
    // Each stage returns early, so at most one finding comes from a date: missing, then not a
    // date, then out of range.
    if (noDigits(date)) {
        // The code follows the field name: mskOwnerDate gets SIGN-DATE-MISSING, and any other
        // field, the preparer's date, gets PREP-DATE-MISSING.
        if (missingIsWarned)
            findings.warning(
                QLatin1String(name) == QLatin1String("mskOwnerDate") ? "SIGN-DATE-MISSING" : "PREP-DATE-MISSING",
                where(block) + QStringLiteral("the date beside ") + whose + QStringLiteral(" is missing."),
                fieldOf(block, name));
        return;
    }
    if (!isValidDateText(date)) {
        findings.error("DATE-INVALID",
            where(block) + QStringLiteral("the date ") + date + QStringLiteral(" beside ") + whose
                + QStringLiteral(" is not a date."),
            fieldOf(block, name));
        return;
    }
    // Read as MM/dd/yyyy. If TaxYear were 2019, then 06/30/2018 is before TaxYearStart
    // (07/01/2018) and is an error. Both bounds are inclusive, so July 1 itself and today's date
    // pass.
    const QDate signedOn = QDate::fromString(date, QStringLiteral("MM/dd/yyyy"));
    if (signedOn < TaxYearStart)
        findings.error("DATE-RANGE",
            where(block) + QStringLiteral("the date ") + date + QStringLiteral(" beside ") + whose
                + QStringLiteral(" is before the tax year, which begins July 1, ") + QString::number(TaxYear - 1)
                + QStringLiteral("."),
            fieldOf(block, name));
    else if (signedOn > today)
        findings.error("DATE-RANGE",
            where(block) + QStringLiteral("the date ") + date + QStringLiteral(" beside ") + whose
                + QStringLiteral(" is after today."),
            fieldOf(block, name));
}

void checkPhone(const Block &block, const QString &phone, const char *name, const QString &whose, bool missingIsWarned,
    Findings &findings)
{
    // Only digits are counted. Zero digits means missing, 1 to 9 means incomplete, and 10 or more
    // passes. For example, an entry holding 555-12 gives 5 digits and a PHONE-INCOMPLETE error.
    const int digits = int(maskDigits(phone).size());
    if (digits == 0 && missingIsWarned)
        findings.warning("SIGN-PHONE-MISSING",
            where(block) + QStringLiteral("the telephone number of ") + whose + QStringLiteral(" is missing."),
            fieldOf(block, name));
    else if (digits > 0 && digits < 10)
        findings.error("PHONE-INCOMPLETE",
            where(block) + QStringLiteral("the telephone number ") + phone + QStringLiteral(" of ") + whose
                + QStringLiteral(" is not complete."),
            fieldOf(block, name));
}

// A PTIN is "P" and 8 digits; the preparer's SSN or FEIN may stand in its place.
void checkPtin(const Block &block, const QString &ptin, Findings &findings)
{
    // Accepts P or p plus 8 digits, 9 bare digits, the FEIN layout NN-NNNNNNN, or the SSN layout
    // NNN-NN-NNNN. It is static, so it is compiled once.
    static const QRegularExpression accepted(
        QStringLiteral("^(?:[Pp]\\d{8}|\\d{9}|\\d{2}-\\d{7}|\\d{3}-\\d{2}-\\d{4})$"));
    const QString text = ptin.trimmed();
    // A blank PTIN raises nothing. Spaces around it are trimmed before matching, so " P12345678 "
    // passes.
    if (!text.isEmpty() && !accepted.match(text).hasMatch())
        findings.error("PREP-PTIN-FORM",
            where(block) + QStringLiteral("the preparer's PTIN \"") + text
                + QStringLiteral("\" is not \"P\" and 8 digits, nor an SSN or FEIN."),
            fieldOf(block, "txtPreparerPTIN"));
}

} // namespace

void checkSignatures(const ReturnDocument &doc, const QDate &today, Findings &findings)
{
    const Page2 &p = doc.page2;
    const Block page2 { "Page 2", "" };
    const QString owner = QStringLiteral("the owner's signature");
    const QString preparer = QStringLiteral("the preparer's signature");
    // This target is made with field(), not fieldOf, so it carries no form.
    if (p.txtTitle.trimmed().isEmpty())
        findings.warning("SIGN-TITLE-MISSING",
            QStringLiteral("Page 2: the title of the officer or owner who signs is missing."), field("txtTitle"));
    checkDate(page2, p.mskOwnerDate, "mskOwnerDate", owner, today, true, findings);
    checkPhone(page2, p.mskDayTimePhone, "mskDayTimePhone", QStringLiteral("the person to contact"), true, findings);
    checkDate(page2, p.mskPreparerDate, "mskPreparerDate", preparer, today, true, findings);
    checkPtin(page2, p.txtPreparerPTIN, findings);
    // On page 2 only the preparer's telephone goes unwarned when blank; a partly typed number is
    // still an error.
    checkPhone(
        page2, p.mskDayTimePhonePreparer, "mskDayTimePhonePreparer", QStringLiteral("the preparer"), false, findings);

    // Without an extension the check stops after page 2. With one, every missingIsWarned is false,
    // so blanks there pass silently.
    if (!extensionRequested(doc))
        return;
    const Extension &e = doc.extension;
    const Block extension { "Extension", "frmExtension" };
    checkDate(
        extension, e.mskOwnerDate, "mskOwnerDate", QStringLiteral("the taxpayer's signature"), today, false, findings);
    checkPhone(
        extension, e.mskDayTimePhone, "mskDayTimePhone", QStringLiteral("the person to contact"), false, findings);
    checkDate(extension, e.mskPreparerDate, "mskPreparerDate", preparer, today, false, findings);
    checkPtin(extension, e.txtPreparerPTIN, findings);
    checkPhone(extension, e.mskDayTimePhonePreparer, "mskDayTimePhonePreparer", QStringLiteral("the preparer"), false,
        findings);
}

// Compares the extension with page 2, and checks Final Return against Schedule C and against
// Amended Return.
void checkAcrossForms(const ReturnDocument &doc, Findings &findings)
{
    const Page1 &p = doc.page1;
    const double extensionTax = cellValue(doc.extension.grdEstimatedCost.at(3, 3));
    // Dollars are compared against cents. For example, an extension payment of 150.00 with page
    // 2's row 12, column 3 blank (0 cents) gives EXT-PAYMENT-MISSING.
    if (extensionTax > 0 && cellCents(doc.page2.grdComputationOfPPT.at(12, 3)) == 0)
        findings.error("EXT-PAYMENT-MISSING",
            QStringLiteral("Page 2: the extension asks for a payment of ") + formatWholeDollars(extensionTax)
                + QStringLiteral(", but line 10, the tax paid with the extension, is empty."),
            cell("grdComputationOfPPT", 0, 12, 3));
    if (p.chkFinalReturn) {
        bool disposed = false;
        // Scans rows 1 through LocationCount * OtherScheduleRowsPerLocation and columns 1 to 7,
        // stopping at the first non-blank cell. Rows for which rowMayHoldText is false never
        // count.
        for (int row = 1; row <= LocationCount * OtherScheduleRowsPerLocation && !disposed; ++row)
            for (int column = 1; column <= 7 && !disposed; ++column)
                disposed = doc.schedules.ScheduleCRows.rowMayHoldText(row)
                    && !doc.schedules.ScheduleCRows.at(row, column).trimmed().isEmpty();
        if (!disposed)
            findings.warning("FINAL-NOTHING-DISPOSED",
                QStringLiteral("Page 1: \"Final Return\" is marked, but Schedule C lists nothing disposed of."),
                field("chkFinalReturn"));
    }
    // Checked on its own, so a final return can get this warning as well as
    // FINAL-NOTHING-DISPOSED.
    if (p.chkAmendedReturn && p.chkFinalReturn)
        findings.warning("AMENDED-AND-FINAL",
            QStringLiteral("Page 1: both \"Amended Return\" and \"Final Return\" are marked."),
            field("chkAmendedReturn"));
}

} // namespace karno::check
