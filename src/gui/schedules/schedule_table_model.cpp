/*
 * Serves a schedule grid's cells straight from the session's document through GridLayout::cell,
 * for whichever location effectiveLocation gives at the moment of each call. Rows and columns are
 * 1-based outside the model, and each method converts Qt's 0-based indexes. Edits go through
 * setData, which stores the text, runs the layout's change rule and marks the return changed. The
 * highlight and the accumulated-column lock are display state kept in the model and reported as
 * background changes.
 */
#include "schedule_table_model.h"

#include "core/session/session.h"

#include <QColor>

namespace karno::gui
{

namespace
{
// Background colours: the highlight takes precedence over the locked and entry colours.
const QColor HighlightColour(0, 255, 255);
const QColor LockedColour(0xC0, 0xC0, 0xC0);
const QColor EntryColour(255, 255, 255);
} // namespace

ScheduleTableModel::ScheduleTableModel(Session &session, const GridLayout &layout, QObject *parent)
    : QAbstractTableModel(parent)
    , m_session(session)
    , m_layout(layout)
{
}

int ScheduleTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_layout.rows;
}

int ScheduleTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_layout.columnCount();
}

// Returns a reference into the document, so setData writes the cell in place. The location is read
// again on every call.
QString &ScheduleTableModel::cell(int row, int column) const
{
    return m_layout.cell(m_session.doc, effectiveLocation(m_session.state), row, column);
}

QString ScheduleTableModel::cellText(int row, int column) const
{
    return cell(row, column);
}

bool ScheduleTableModel::isComputedLocked(int column) const
{
    // Entry columns are never locked. Every column beyond them is locked, except the accumulated
    // depreciation column while F5 has unlocked it.
    if (column <= m_layout.entryColumns)
        return false;
    return !(column == AccumulatedDepreciationColumn && m_accumulatedUnlocked);
}

QVariant ScheduleTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(row, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_layout.columns.at(index.column()).alignment);
    case Qt::BackgroundRole:
        if (m_highlighted == QPoint(column, row))
            return HighlightColour;
        return isComputedLocked(column) ? LockedColour : EntryColour;
    default:
        return {};
    }
}

Qt::ItemFlags ScheduleTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!isComputedLocked(index.column() + 1))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ScheduleTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    const QString text = value.toString();
    // An unchanged text returns false without running the rule or marking the return changed.
    if (cell(row, column) == text)
        return false;
    cell(row, column) = text;
    m_layout.changed(m_session, column, row);
    m_session.MarkReturnChanged();
    // The rule may have written the row's computed cells.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), m_layout.columnCount() - 1));
    emit cellEdited(column, row);
    return true;
}

void ScheduleTableModel::reload()
{
    beginResetModel();
    // A reset repaints everything, so the highlight is dropped along with it.
    m_highlighted = QPoint();
    endResetModel();
}

void ScheduleTableModel::setHighlightedCell(const QPoint &columnRow)
{
    if (m_highlighted == columnRow)
        return;
    const QPoint previous = m_highlighted;
    m_highlighted = columnRow;
    // Both the old and the new cell are repainted; a null point stands for none and is skipped.
    for (const QPoint &p : { previous, columnRow }) {
        if (p.isNull())
            continue;
        const QModelIndex changed = index(p.y() - 1, p.x() - 1);
        emit dataChanged(changed, changed, { Qt::BackgroundRole });
    }
}

void ScheduleTableModel::toggleAccumulatedColumnLock()
{
    m_accumulatedUnlocked = !m_accumulatedUnlocked;
    const int column = AccumulatedDepreciationColumn - 1;
    // Only the background role of that column's rows is reported.
    emit dataChanged(index(0, column), index(m_layout.rows - 1, column), { Qt::BackgroundRole });
}

} // namespace karno::gui
