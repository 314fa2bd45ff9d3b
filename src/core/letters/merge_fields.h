#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

namespace karno
{

struct ReturnDocument;
struct PreparerInfo;

// The 26 merge fields' captions in the order of the Insert, Fields menu. A
// field's tag is its caption between "<" and ">".
const QStringList &mergeFieldCaptions();
QString mergeFieldTag(const QString &caption);

// Every tag with its value from the return, the preparer's data and the
// clock, as the texts show them now. `today` gives the date fields.
QHash<QString, QString> mergeFieldValues(
    const ReturnDocument &doc, const PreparerInfo &preparer, const QDate &today = QDate::currentDate());

// The hourly rate as the preparer's dialog shows it: "$#,##0.00", negative
// amounts in parentheses; a text that is not a number is shown as it is.
QString formatHourlyRate(const QString &rate);

// The RTF source with every known tag replaced by its value (escaped as RTF
// text). The scan goes once from start to end and never looks into an
// inserted value, so it ends whatever the text and the values hold. A span
// between "<" and ">" that is no tag, and a "<" without a ">", stay as typed.
QString ResolveTemplateFields(const QString &source, const QHash<QString, QString> &values);

} // namespace karno
