/*
 * Builds returns with predictable contents for tests. filledReturn walks returnFields in order and
 * writes each field through its FieldRef pointer, using a value made from the seed and the field's
 * 1-based position n. It then fills the grids, schedules and letters directly. fullScheduleAReturn
 * fills only the first five columns of every Schedule A row.
 */
#include "sample_returns.h"

#include "core/document/field_list.h"

namespace karno::test {

namespace {

// Keeps the rightmost width characters so the trailing field number survives: 1057 with width 3
// gives 057. A width of 0 or less means no limit.
QString textOfWidth(const QString &base, int width)
{
    QString text = base;
    if (width > 0 && text.size() > width)
        text = text.right(width);
    return text;
}

// Each # becomes the next digit, starting at seed mod 10 and wrapping after 9: (###) ### with seed
// 8 gives (890) 123.
QString maskFilled(const QString &mask, int seed)
{
    QString value = mask;
    int digit = seed;
    for (QChar &c : value)
        if (c == QLatin1Char('#'))
            c = QLatin1Char(char('0' + (digit++ % 10)));
    return value;
}

// Every cell, rows 1..R and columns 1..C, gets prefix, seed, row and column; prefix A with seed 1
// gives A1.2.3 at row 2, column 3.
template <int R, int C>
void fillTable(CellTable<R, C> &table, const QString &prefix, int seed)
{
    for (int r = 1; r <= R; ++r)
        for (int c = 1; c <= C; ++c)
            table.at(r, c) = QStringLiteral("%1%2.%3.%4").arg(prefix).arg(seed).arg(r).arg(c);
}

} // namespace

ReturnDocument filledReturn(int seed)
{
    ReturnDocument doc;
    int n = 0;
    for (const FieldInfo &field : returnFields()) {
        ++n;
        FieldRef ref = field.ref(doc);
        // std::get throws std::bad_variant_access if the field's kind does not match the pointer
        // its ref holds.
        switch (field.kind) {
        case FieldKind::Text:
            *std::get<QString *>(ref) = textOfWidth(QStringLiteral("%1%2").arg(seed).arg(n), field.width);
            break;
        case FieldKind::MultiLine:
            *std::get<QString *>(ref) = textOfWidth(QStringLiteral("L1 %1\r\nL2 %2").arg(seed).arg(n), field.width);
            break;
        case FieldKind::Masked:
            *std::get<QString *>(ref) = maskFilled(*field.mask, seed + n);
            break;
        case FieldKind::Check:
            *std::get<int *>(ref) = (seed + n) % 2;
            break;
        case FieldKind::Choice:
            *std::get<bool *>(ref) = (seed + n) % 2 == 0;
            break;
        case FieldKind::Number:
            // Doubles get exact multiples of 0.125. Every float field in one return gets the same
            // value, from 0.25 to 1.0 by seed mod 4.
            if (auto *d = std::get_if<double *>(&ref))
                **d = 0.125 * (seed + n);
            else
                *std::get<float *>(ref) = 0.25f * float(seed % 4 + 1);
            break;
        }
    }
    // Letters: rich text over several lines.
    doc.letters.PreparerLetter = QStringLiteral("{\\rtf1\\ansi Dear <Name>,\r\n\\par seed %1}").arg(seed);
    doc.letters.BillingLetter = QStringLiteral("{\\rtf1\\ansi Invoice\r\n\\par seed %1}").arg(seed);

    // Overwrites rows 2–20 in columns 2–3; seed 1, row 5, column 2 gives 1,52.
    for (int r = 2; r <= 20; ++r)
        for (int c = 2; c <= 3; ++c)
            doc.page2.grdComputationOfPPT.at(r, c) = QStringLiteral("%1,%2%3").arg(seed).arg(r).arg(c);
    // Comes after the loop so it replaces that cell's generated value.
    doc.page2.grdComputationOfPPT.at(8, 3) = ExclusionText;
    doc.extension.grdEstimatedCost.at(1, 3) = QStringLiteral("%1,000").arg(seed);
    doc.extension.grdEstimatedCost.at(3, 3) = QStringLiteral("%1").arg(seed * 34);
    fillTable(doc.schedules.ScheduleARows, QStringLiteral("A"), seed);
    fillTable(doc.schedules.ScheduleATotals, QStringLiteral("AT"), seed);
    fillTable(doc.schedules.ScheduleBRows, QStringLiteral("B"), seed);
    fillTable(doc.schedules.ScheduleBTotals, QStringLiteral("BT"), seed);
    fillTable(doc.schedules.ScheduleCRows, QStringLiteral("C"), seed);
    fillTable(doc.schedules.ScheduleD1Rows, QStringLiteral("D1"), seed);
    fillTable(doc.schedules.ScheduleD2Rows, QStringLiteral("D2"), seed);
    fillTable(doc.locations.LocationAddresses, QStringLiteral("Loc"), seed);
    // Row 1 of both grids is left untouched.
    for (int r = 2; r <= 6; ++r)
        for (int c = 1; c <= 8; ++c) {
            doc.d3d4.grdScheduleD3.at(r, c) = QStringLiteral("d3 %1 %2 %3").arg(seed).arg(r).arg(c);
            doc.d3d4.grdScheduleD4.at(r, c) = QStringLiteral("d4 %1 %2 %3").arg(seed).arg(r).arg(c);
        }
    return doc;
}

ReturnDocument fullScheduleAReturn()
{
    ReturnDocument doc;
    auto &rows = doc.schedules.ScheduleARows;
    // Column 1 cycles 2, 3, 1 from row 1. Column 3's year repeats every 13 rows, so row 14 gives
    // month 03 with row 1's year. Column 5 at row 1 is 1007.00.
    for (int r = 1; r <= rows.rowCount; ++r) {
        rows.at(r, 1) = QString::number(r % 3 + 1);
        rows.at(r, 2) = QStringLiteral("Equipment %1").arg(r);
        rows.at(r, 3) = QStringLiteral("%1-%2").arg(r % 12 + 1, 2, 10, QLatin1Char('0')).arg(2005 + r % 13);
        rows.at(r, 4) = QStringLiteral("10.00");
        rows.at(r, 5) = QStringLiteral("%1.00").arg(1000 + r * 7);
    }
    return doc;
}

} // namespace karno::test
