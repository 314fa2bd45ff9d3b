#include "table_model.h"

#include "core/entry/entry_messages.h"
#include "core/session/session.h"
#include "core/table/cell_entry.h"
#include "table_palette.h"

#include <QFont>

namespace karno::gui
{

TableModel::TableModel(Session &session, const TableDescription &description, QObject *parent)
    : QAbstractTableModel(parent)
    , m_session(session)
    , m_description(description)
{
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_description.rows;
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_description.columnCount();
}

QString TableModel::cellText(int row, int column) const
{
    if (const QString *stored = m_description.cell ? m_description.cell(m_session, row, column) : nullptr)
        return *stored;
    return m_description.fixedText ? m_description.fixedText(row, column) : QString();
}

CellRole TableModel::cellRole(int row, int column) const
{
    if (m_unlocked && column == m_description.unlockableColumn)
        return CellRole::Entered;
    return m_description.role(row, column);
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    const bool heading = row == 1 && m_description.firstRowIsHeading;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(row, column);
    case Qt::ToolTipRole:
        if (m_description.columns.at(index.column()).textAsToolTip) {
            const QString text = cellText(row, column);
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            heading ? Qt::Alignment(Qt::AlignCenter) : m_description.columns.at(index.column()).alignment);
    case Qt::BackgroundRole:
        return TablePalette::background(cellRole(row, column));
    case Qt::FontRole:
        if (heading && (m_description.headingBold || m_description.headingPixelSize > 0)) {
            QFont font;
            font.setBold(m_description.headingBold);
            if (m_description.headingPixelSize > 0)
                font.setPixelSize(m_description.headingPixelSize);
            return font;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (cellRole(index.row() + 1, index.column() + 1) == CellRole::Entered)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    QString *stored = m_description.cell(m_session, row, column);
    const QString text = value.toString();
    if (!stored || *stored == text)
        return false;
    *stored = text;
    if (m_description.changed)
        m_description.changed(m_session, row, column);
    if (m_description.marksReturnChanged)
        m_session.MarkReturnChanged();
    // The rule may have written the row's other cells, or any cell of the grid.
    if (m_description.ruleStaysInRow)
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    else
        refresh();
    emit cellEdited(row, column);
    return true;
}

bool TableModel::paste(const QModelIndex &index, const QString &text)
{
    if (!(flags(index) & Qt::ItemIsEditable) || text.isEmpty())
        return false;
    const TableColumn &column = m_description.columns.at(index.column());
    const std::optional<QString> stored = pastedCellText(column, text);
    if (!stored) {
        showEntryMessage(m_session,
            column.kind == ColumnKind::Date
                ? EntryMessage::dateInvalid(text.simplified())
                : EntryMessage::pastedAmountInvalid(text, column.integerDigits, column.decimals, column.wholeDollars));
        return false;
    }
    setData(index, *stored, Qt::EditRole);
    return true;
}

void TableModel::refresh()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TableModel::toggleColumnLock()
{
    m_unlocked = !m_unlocked;
    const int column = m_description.unlockableColumn - 1;
    emit dataChanged(index(0, column), index(rowCount() - 1, column), { Qt::BackgroundRole });
}

} // namespace karno::gui
