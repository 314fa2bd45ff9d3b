/*
 * Checks the taxpayer identification number and the business address on page 1 and, when an
 * extension is requested, whether the extension's number and name agree with page 1's.
 * checkIdentity first rejects both kinds being marked; for a nine-digit number with a single kind
 * marked it runs checkKind, which compares the number with the FEIN and SSN kept with the return
 * and tests its shape for the marked kind. Names are compared through comparableName, which keeps
 * only letters and digits, in upper case. checkBusinessAddress judges the state and the business
 * ZIP code.
 */
#include "check_rules.h"

#include <algorithm>

namespace karno::check
{

namespace
{

bool nineDigits(const QString &number)
{
    // Exactly nine characters, each a digit; a number written with a dash fails, so callers pass
    // text through maskDigits or append digits first.
    return number.size() == 9 && std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
}

// The first two digits no FEIN is ever given.
bool feinPrefixUnused(const QString &number)
{
    static const QStringList unused { "00", "07", "08", "09", "17", "18", "19", "28", "29", "49", "69", "70", "78",
        "79", "89" };
    // Only the first two characters are compared against the list.
    return unused.contains(number.left(2));
}

enum class SsnShape { Possible, Never, Itin };

// Area 000 and 666, group 00 and serial 0000 are never issued; an area from
// 900 is an individual taxpayer number, not an SSN.
SsnShape ssnShape(const QString &number)
{
    // The "never issued" tests run before the leading-9 test: "666123456" gives Never, "912345678"
    // gives Itin, "900001234" gives Never because its group is "00", and "123456789" gives
    // Possible.
    const QStringView area = QStringView(number).left(3);
    if (area == u"000" || area == u"666" || QStringView(number).mid(3, 2) == u"00"
        || QStringView(number).mid(5) == u"0000")
        return SsnShape::Never;
    return number.startsWith(QLatin1Char('9')) ? SsnShape::Itin : SsnShape::Possible;
}

QString formatted(const QString &number, bool fein)
{
    // "123456789" becomes "12-3456789" as a FEIN and "123-45-6789" as an SSN.
    return fein ? number.left(2) + QLatin1Char('-') + number.mid(2)
                : number.left(3) + QLatin1Char('-') + number.mid(3, 2) + QLatin1Char('-') + number.mid(5);
}

void checkKind(const Page1 &p, const QString &number, Findings &findings)
{
    const bool fein = p.chkFEIN;
    // kept is the stored number of the marked kind, and other is the stored number of the unmarked
    // kind.
    const QString kept = maskDigits(fein ? p.mskFedEmployerIDNo : p.mskSSN);
    const QString other = maskDigits(fein ? p.mskSSN : p.mskFedEmployerIDNo);
    const QString kind = fein ? QStringLiteral("FEIN") : QStringLiteral("SSN");
    const QString otherKind = fein ? QStringLiteral("SSN") : QStringLiteral("FEIN");
    // When the typed number is the stored number of the unmarked kind but not of the marked one,
    // the wrong box is probably marked; that single error is reported and the remaining checks are
    // skipped.
    if (other == number && kept != number) {
        findings.error("ID-KIND",
            QStringLiteral("Page 1: the number ") + number + QStringLiteral(" is the taxpayer's ") + otherKind
                + QStringLiteral(" kept with the return, but ") + kind + QStringLiteral(" is marked."),
            field(fein ? "chkFEIN" : "chkSSN"));
        return;
    }
    // Only a warning, and only when the stored number is itself nine digits; an empty or partial
    // stored number raises nothing.
    if (nineDigits(kept) && kept != number)
        findings.warning("ID-KEPT-DIFFERS",
            QStringLiteral("Page 1: the number ") + number + QStringLiteral(" is not the ") + kind
                + QStringLiteral(" kept with the return, ") + formatted(kept, fein)
                + QStringLiteral("; next year's return takes the kept one."),
            field("TaxpayerIDNo"));
    // The FEIN prefix test and the SSN shape test each run only for the kind that is marked.
    if (fein && feinPrefixUnused(number))
        findings.error("ID-NOT-FEIN",
            QStringLiteral("Page 1: FEIN is marked, but no FEIN begins with ") + number.left(2)
                + QStringLiteral("; is ") + number + QStringLiteral(" an SSN?"),
            field("chkFEIN"));
    if (!fein) {
        const SsnShape shape = ssnShape(number);
        if (shape == SsnShape::Never)
            findings.error("ID-NOT-SSN",
                QStringLiteral("Page 1: SSN is marked, but ") + formatted(number, false)
                    + QStringLiteral(" is not a number ever given as an SSN."),
                field("chkSSN"));
        else if (shape == SsnShape::Itin)
            findings.warning("ID-NOT-SSN",
                QStringLiteral("Page 1: SSN is marked, but ") + formatted(number, false)
                    + QStringLiteral(" begins with 9, as an individual taxpayer number does, not an SSN."),
                field("chkSSN"));
    }
}

void checkExtensionIdentity(const ReturnDocument &doc, const QString &number, Findings &findings)
{
    const Extension &e = doc.extension;
    const QString extensionNumber = maskDigits(e.TaxpayerIDNo);
    // If either number is empty, nothing is compared.
    if (!extensionNumber.isEmpty() && !number.isEmpty() && extensionNumber != number)
        findings.error("EXT-TIN-DIFFERS",
            QStringLiteral("Extension: the identification number ") + extensionNumber
                + QStringLiteral(" is not the return's, ") + number + QStringLiteral("."),
            { QStringLiteral("TaxpayerIDNo"), 0, 0, 0, QStringLiteral("frmExtension") });
    const QString name = comparableName(e.txtName);
    const QString returnName = comparableName(doc.page1.txtName);
    // The extension's name field is shorter than page 1's: a name cut at its
    // end is still the same name.
    constexpr int ExtensionNameLength = 30;
    // The length test uses the raw extension text, while the prefix test uses comparable forms;
    // e.g. a 30-character extension name whose comparable form begins page 1's longer comparable
    // name counts as cut, and no warning is given.
    const bool cut = e.txtName.size() >= ExtensionNameLength && returnName.startsWith(name);
    if (!name.isEmpty() && !returnName.isEmpty() && name != returnName && !cut)
        findings.warning("EXT-NAME-DIFFERS",
            QStringLiteral("Extension: the business name \"") + e.txtName.trimmed()
                + QStringLiteral("\" is not the return's, \"") + doc.page1.txtName.trimmed() + QStringLiteral("\"."),
            { QStringLiteral("txtName"), 0, 0, 0, QStringLiteral("frmExtension") });
}

bool inDistrict(const QString &state)
{
    // "DC", "D.C." and "District of Columbia" all pass, since punctuation and spaces drop and case
    // is ignored.
    const QString plain = comparableName(state);
    return plain == QLatin1String("DC") || plain == QLatin1String("DISTRICTOFCOLUMBIA");
}

// DC's ZIP codes: 200xx to 205xx, and 569xx.
bool districtZip(const QString &zip)
{
    // Text that toInt cannot read gives 0, which is outside both ranges.
    const int prefix = zip.left(3).toInt();
    return (prefix >= 200 && prefix <= 205) || prefix == 569;
}

} // namespace

QString comparableName(const QString &text)
{
    // e.g. "Acme, Inc." becomes "ACMEINC".
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            plain += c.toUpper();
    return plain;
}

void checkIdentity(const ReturnDocument &doc, Findings &findings)
{
    const Page1 &p = doc.page1;
    const QString number = maskDigits(p.TaxpayerIDNo);
    // Both boxes marked is reported once and skips the kind checks; neither marked is left to
    // checkPage1's P1-TIN-KIND.
    if (p.chkFEIN && p.chkSSN)
        findings.error("ID-KIND-BOTH",
            QStringLiteral("Page 1: both FEIN and SSN are marked for the identification number."), field("chkFEIN"));
    else if ((p.chkFEIN || p.chkSSN) && nineDigits(number))
        checkKind(p, number, findings);
    if (extensionRequested(doc))
        checkExtensionIdentity(doc, number, findings);
}

void checkBusinessAddress(const ReturnDocument &doc, Findings &findings)
{
    const Page1 &p = doc.page1;
    // An empty state is left to checkPage1's missing-state error.
    if (!p.txtBusinessState.trimmed().isEmpty() && !inDistrict(p.txtBusinessState))
        findings.error("P1-ADDRESS-NOT-DC",
            QStringLiteral("Page 1: the principal business address is in ") + p.txtBusinessState.trimmed()
                + QStringLiteral(", not in DC."),
            field("txtBusinessState"));
    const QString zip = p.txtZipCode2.trimmed();
    // Appending "0000" turns the five-digit test into nineDigits: "20001" becomes "200010000" and
    // is judged, while "2000" or "20001-1234" fails here and is left to checkZip's form error.
    if (nineDigits(zip + QStringLiteral("0000")) && !districtZip(zip))
        findings.error("P1-ZIP-NOT-DC",
            QStringLiteral("Page 1: the business ZIP code ") + zip
                + QStringLiteral(" is not a DC ZIP code (200xx to 205xx, 569xx)."),
            field("txtZipCode2"));
}

} // namespace karno::check
