#include "check_rules.h"
#include "core/document/amounts.h"
#include "core/entry/page2_computation.h"

#include <algorithm>

namespace karno::check
{

namespace
{

// The text is not trimmed, so a leading or trailing space makes it fail.
bool allDigits(const QString &text, int count)
{
    return text.size() == count && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

void checkFilled(const QString &value, const char *code, const QString &what, const char *name, Findings &findings)
{
    if (value.trimmed().isEmpty())
        findings.error(code, QStringLiteral("Page 1: ") + what + QStringLiteral(" is missing."), field(name));
}

void checkZip(const QString &zip, const QString &plus4, const QString &which, const char *zipName,
    const char *plus4Name, Findings &findings)
{
    // A missing ZIP and a malformed ZIP exclude each other; the ZIP+4 is optional and checked on
    // its own, so one call can add two findings.
    if (zip.trimmed().isEmpty())
        findings.error("P1-ZIP-MISSING",
            QStringLiteral("Page 1: the ") + which + QStringLiteral(" ZIP code is missing."), field(zipName));
    else if (!allDigits(zip, 5))
        findings.error("P1-ZIP-FORM",
            QStringLiteral("Page 1: the ") + which + QStringLiteral(" ZIP code \"") + zip
                + QStringLiteral("\" is not 5 digits."),
            field(zipName));
    if (!plus4.trimmed().isEmpty() && !allDigits(plus4, 4))
        findings.error("P1-ZIP-FORM",
            QStringLiteral("Page 1: the ") + which + QStringLiteral(" ZIP+4 \"") + plus4
                + QStringLiteral("\" is not 4 digits."),
            field(plus4Name));
}

// Pointers to members let a single loop read each question's two boxes out of Page1.
struct YesNoQuestion {
    const char *letter;
    int Page1::*yes;
    int Page1::*no;
    const char *yesName;
};

// Only the Yes box's name is kept: an unanswered question points at it.
constexpr YesNoQuestion Questions[] = {
    { "D", &Page1::chkBoxDYes, &Page1::chkBoxDNo, "chkBoxDYes" },
    { "E", &Page1::chkBoxEYes, &Page1::chkBoxENo, "chkBoxEYes" },
    { "F", &Page1::chkBoxFYes, &Page1::chkBoxFNo, "chkBoxFYes" },
    { "G", &Page1::chkBoxGYes, &Page1::chkBoxGNo, "chkBoxGYes" },
};

void checkLocationCount(const ReturnDocument &doc, Findings &findings)
{
    const QString typed = doc.page1.txtNoDCLocation.trimmed();
    int withRows = 0;
    // The count of locations holding rows is used only by the last comparison.
    for (int location = 1; location <= LocationCount; ++location)
        withRows += locationHoldsRows(doc.schedules, location) ? 1 : 0;
    if (typed.isEmpty()) {
        findings.error("P1-LOCATIONS-MISSING",
            QStringLiteral("Page 1: question B, the number of DC locations, is not answered."),
            field("txtNoDCLocation"));
        return;
    }
    bool ok = false;
    const int given = typed.toInt(&ok);
    // "0", "-2", "two" and "2.5" all fail, since toInt accepts only whole numbers and the count
    // must be at least 1.
    if (!ok || given < 1) {
        findings.error("P1-LOCATIONS-FORM",
            QStringLiteral("Page 1: question B, the number of DC locations, \"") + typed
                + QStringLiteral("\" is not a number of locations."),
            field("txtNoDCLocation"));
        return;
    }
    // A mismatch is only a warning, and none is given when no location holds rows; e.g. typed "3"
    // with rows at locations 1 and 2 warns "3 DC location(s), but 2 location(s)".
    if (withRows > 0 && given != withRows)
        findings.warning("P1-LOCATIONS-COUNT",
            QStringLiteral("Page 1: question B gives %1 DC location(s), but %2 location(s) hold "
                           "schedule rows.")
                .arg(given)
                .arg(withRows),
            field("txtNoDCLocation"));
}

void checkUnder225000(const ReturnDocument &doc, Findings &findings)
{
    // Line 6 of page 2: the total remaining cost.
    const double remaining = cellValue(doc.page2.grdComputationOfPPT.at(7, 3));
    // Above Exclusion with the box marked is an error; at or below it without the box is only a
    // warning, and exactly Exclusion counts as under.
    if (doc.page1.chkUnder50000 && remaining > Exclusion)
        findings.error("P1-EXCLUSION-BOX",
            QStringLiteral("Page 1: \"Remaining cost is $225,000 or less\" is marked, but the total "
                           "remaining cost on page 2, line 6 is ")
                + formatWholeDollars(remaining) + QStringLiteral("."),
            field("chkUnder50000"));
    else if (!doc.page1.chkUnder50000 && remaining <= Exclusion)
        findings.warning("P1-EXCLUSION-BOX",
            QStringLiteral("Page 1: the total remaining cost on page 2, line 6 is ") + formatWholeDollars(remaining)
                + QStringLiteral(", but \"Remaining cost is $225,000 or less\" is not marked."),
            field("chkUnder50000"));
}

} // namespace

void checkPage1(const ReturnDocument &doc, Findings &findings)
{
    const Page1 &p = doc.page1;
    const QString number = maskDigits(p.TaxpayerIDNo);
    // maskDigits leaving nothing counts as missing; anything else that is not nine digits is a
    // form error.
    if (number.isEmpty())
        findings.error("P1-TIN-MISSING", QStringLiteral("Page 1: the taxpayer identification number is missing."),
            field("TaxpayerIDNo"));
    else if (!allDigits(number, 9))
        findings.error("P1-TIN-FORM", QStringLiteral("Page 1: the taxpayer identification number is not 9 digits."),
            field("TaxpayerIDNo"));
    // Only the case of neither box is judged here; both boxes marked is checkIdentity's
    // ID-KIND-BOTH.
    if (!p.chkFEIN && !p.chkSSN)
        findings.error("P1-TIN-KIND",
            QStringLiteral("Page 1: neither FEIN nor SSN is marked for the identification number."), field("chkFEIN"));

    checkFilled(p.txtName, "P1-NAME-MISSING", QStringLiteral("the business name"), "txtName", findings);
    checkFilled(p.txtPrincipalDCBusinessAddress, "P1-ADDRESS-MISSING",
        QStringLiteral("the principal DC business address"), "txtPrincipalDCBusinessAddress", findings);
    checkFilled(p.txtBusinessCity, "P1-CITY-MISSING", QStringLiteral("the business city"), "txtBusinessCity", findings);
    checkFilled(
        p.txtBusinessState, "P1-STATE-MISSING", QStringLiteral("the business state"), "txtBusinessState", findings);
    checkZip(
        p.txtZipCode2, p.txtZipCode2plus4, QStringLiteral("business"), "txtZipCode2", "txtZipCode2plus4", findings);
    // The business ZIP is always checked; the mailing ZIP only when a mailing address is typed.
    if (!p.txtMailingAddress.trimmed().isEmpty())
        checkZip(
            p.txtZipCode1, p.txtZipCode1plus4, QStringLiteral("mailing"), "txtZipCode1", "txtZipCode1plus4", findings);

    checkLocationCount(doc, findings);
    for (const YesNoQuestion &q : Questions)
        if (!(p.*q.yes) && !(p.*q.no))
            findings.error("P1-QUESTION-UNANSWERED",
                QStringLiteral("Page 1: question %1 is not answered Yes or No.").arg(QLatin1String(q.letter)),
                field(q.yesName));
    checkUnder225000(doc, findings);
}

} // namespace karno::check
