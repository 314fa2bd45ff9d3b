/*
 * Builds the letter merge fields and fills them into templates. The code keeps a fixed list of
 * captions and forms each tag as "<caption>". It builds a table that maps each tag to its current
 * value, taken from the return's first page, the clock, the preparer's setup, the tax year and the
 * date. ResolveTemplateFields then replaces the tags found in RTF source with those values,
 * escaped as RTF text. This is how a template with tags becomes the letter's text.
 */
#include "merge_fields.h"

#include "core/document/masks.h"
#include "core/document/return_document.h"
#include "core/session/clock.h"
#include "core/settings/preparer_info.h"
#include "rtf_writer.h"

#include <QLocale>
#include <cmath>

namespace karno
{

// mergeFieldValues matches values to these captions by position. A caption added, removed or moved
// here needs the same change in that function's value list.
const QStringList &mergeFieldCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Business Name"),
        QStringLiteral("Principle DC Business Address"),
        QStringLiteral("Business Address (Continued)"),
        QStringLiteral("Business Address City"),
        QStringLiteral("Business Address State"),
        QStringLiteral("Business Address ZIP"),
        QStringLiteral("Mailing Address (If Different from Above)"),
        QStringLiteral("Mailing Address (Continued)"),
        QStringLiteral("Mailing Address City"),
        QStringLiteral("Mailing Address State"),
        QStringLiteral("Mailing Address ZIP"),
        QStringLiteral("Charge Rate"),
        QStringLiteral("Charge Time"),
        QStringLiteral("Charge Total"),
        QStringLiteral("Current Date"),
        QStringLiteral("Preparer's Name"),
        QStringLiteral("Preparer's Company Name"),
        QStringLiteral("Preparer's Company Address Line 1"),
        QStringLiteral("Preparer's Company Address Line 2"),
        QStringLiteral("Preparer's City, State, and Zip"),
        QStringLiteral("Preparer's Phone Number"),
        QStringLiteral("Tax Due Date"),
        QStringLiteral("Tax Extension Date"),
        QStringLiteral("Tax Year"),
        QStringLiteral("Current Year"),
        QStringLiteral("Total Taxes Due"),
    };
    return captions;
}

QString mergeFieldTag(const QString &caption)
{
    return QLatin1Char('<') + caption + QLatin1Char('>');
}

// Text that parses as a C-locale number is shown with US grouping and two decimals: "-1234.5"
// gives "($1,234.50)" and "40" gives "$40.00". Blank or all-space text gives an empty string. Text
// that is not a number, such as "n/a", is returned as given, untrimmed.
QString formatHourlyRate(const QString &rate)
{
    const QString trimmed = rate.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        return rate;
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QString amount = QStringLiteral("$") + us.toString(std::abs(value), 'f', 2);
    return value < 0 ? QLatin1Char('(') + amount + QLatin1Char(')') : amount;
}

QHash<QString, QString> mergeFieldValues(const ReturnDocument &doc, const PreparerInfo &preparer, const QDate &today)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const Page1 &page1 = doc.page1;
    // There is one value per caption, in the captions' order. The loop below pairs them with
    // values.at(i), so the two lists must keep the same length.
    const QStringList values = {
        page1.txtName,
        page1.txtPrincipalDCBusinessAddress,
        page1.txtBusinessAddress2,
        page1.txtBusinessCity,
        page1.txtBusinessState,
        page1.txtZipCode2,
        page1.txtMailingAddress,
        page1.txtMailingAddress2,
        page1.txtCity,
        page1.txtState,
        page1.txtZipCode1,
        formatHourlyRate(preparer.mskHourlyRate),
        doc.clock.lblClockTime,
        // The one billing figure: what the clock shows, as the clock computed it.
        doc.clock.lblBillings,
        us.toString(today, QStringLiteral("MMMM d, yyyy")),
        preparer.txtSetup[0],
        preparer.txtSetup[1],
        preparer.txtSetup[2],
        preparer.txtSetup[3],
        preparer.txtSetup[4],
        maskedOrEmpty(preparer.mskPreparerPhone),
        QStringLiteral("July 31 %1").arg(TaxYear - 1),
        QStringLiteral("October 31, %1").arg(TaxYear - 1),
        QString::number(TaxYear),
        us.toString(today, QStringLiteral("yyyy")),
        QStringLiteral("$") + doc.page2.grdComputationOfPPT.at(16, 3),
    };
    // Each of the distinct captions gets its own key, so every tag in the menu has exactly one
    // value.
    QHash<QString, QString> byTag;
    const QStringList &captions = mergeFieldCaptions();
    for (qsizetype i = 0; i < captions.size(); ++i)
        byTag.insert(mergeFieldTag(captions.at(i)), values.at(i));
    return byTag;
}

// For example, with source "a<b<Tax Year>" the first '<' is at 1 and the '>' is at 12. The span
// "<b<Tax Year>" is no tag, so "a<" is kept and the scan resumes at 2. The next '<' is at 3, and
// "<Tax Year>" is a tag, so it is replaced. The result is "a<b" followed by the escaped value.
QString ResolveTemplateFields(const QString &source, const QHash<QString, QString> &values)
{
    QString out;
    out.reserve(source.size());
    qsizetype from = 0;
    qsizetype close = -1; // the first ">" at or after the last "<" looked at
    while (from < source.size()) {
        const qsizetype open = source.indexOf(QLatin1Char('<'), from);
        if (open < 0)
            break;
        // A '>' found for an earlier '<' is also the first one after any later '<' before it, so
        // it is reused. This keeps a text full of stray '<' from being searched again and again
        // for the same '>'.
        if (close < open)
            close = source.indexOf(QLatin1Char('>'), open);
        // No '>' follows this '<', so nothing later can be a tag. The rest is copied unchanged
        // after the loop.
        if (close < 0)
            break;
        const auto value = values.constFind(source.mid(open, close - open + 1));
        // Only the '<' itself is passed over. A tag can start inside the rejected span, as in the
        // example above.
        if (value == values.constEnd()) {
            // Not a tag: keep the "<" and look for a tag after it.
            out += QStringView(source).mid(from, open + 1 - from);
            from = open + 1;
            continue;
        }
        // The text before the tag is kept, and the tag is replaced. The scan resumes after the
        // '>', so the inserted value is never searched for tags.
        out += QStringView(source).mid(from, open - from);
        out += escapeRtfText(*value);
        from = close + 1;
    }
    // Copies whatever follows the last tag, or the whole source when no tag was found.
    out += QStringView(source).mid(from);
    return out;
}

} // namespace karno
