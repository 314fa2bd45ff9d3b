/*
 * Presents a grid described by a TableDescription as a Qt table model whose cell texts live in the
 * session. The description's callbacks take 1-based row and column numbers, so each method adds
 * one to the Qt index first. Every edit goes through setData, which stores the text, runs the
 * description's change rule, marks the return changed and emits cellEdited. Pasting and clearing
 * call setData cell by cell and gather the rules' messages into one message; toggleColumnLock
 * turns one column into entry cells and back.
 */
#include "table_model.h"

#include "core/entry/entry_messages.h"
#include "core/session/session.h"
#include "core/table/cell_entry.h"
#include "core/table/pasted_block.h"
#include "table_palette.h"

#include <QFont>

namespace karno::gui
{

// Shown as the tooltip of an entry cell whose column gives no text of its own.
QString gridKeysHelp()
{
    return QStringLiteral("Tab, Shift+Tab: next and previous cell of the row\n"
                          "Enter: store the cell and move on\n"
                          "F6, Shift+F6: leave the grid\n"
                          "Ctrl+PgDn, Ctrl+PgUp: next and previous tab");
}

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
    // Stored text wins; with none, fixedText, else empty. Either callback may be absent.
    if (const QString *stored = m_description.cell ? m_description.cell(m_session, row, column) : nullptr)
        return *stored;
    return m_description.fixedText ? m_description.fixedText(row, column) : QString();
}

CellRole TableModel::cellRole(int row, int column) const
{
    // While unlocked, the unlockable column is an entry column in every row, heading row included.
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
    // Only the first row can be a heading, and only when the description says so.
    const bool heading = row == 1 && m_description.firstRowIsHeading;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(row, column);
    case Qt::ToolTipRole:
        // A textAsToolTip column shows a non-empty cell's own text; an empty one falls back to the
        // keys help, for entry cells only.
        if (m_description.columns.at(index.column()).textAsToolTip) {
            const QString text = cellText(row, column);
            if (!text.isEmpty())
                return text;
        }
        return cellRole(row, column) == CellRole::Entered ? QVariant(gridKeysHelp()) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            heading ? Qt::Alignment(Qt::AlignCenter) : m_description.columns.at(index.column()).alignment);
    case Qt::BackgroundRole:
        return TablePalette::background(cellRole(row, column));
    case Qt::FontRole:
        // With neither bold nor a pixel size set, the heading keeps the view's font.
        if (heading && (m_description.headingBold || m_description.headingPixelSize > 0)) {
            QFont font;
            font.setBold(m_description.headingBold);
            if (m_description.headingPixelSize > 0)
                font.setPixelSize(m_description.headingPixelSize);
            return font;
        }
        return {};
    case Qt::AccessibleTextRole:
        return accessibleText(row, column);
    case Qt::AccessibleDescriptionRole:
        return accessibleDescription(cellRole(row, column));
    default:
        return {};
    }
}

// "(5) Original Cost, row 3: 1,200"
QString TableModel::accessibleText(int row, int column) const
{
    // Heading lookup order: the accessible heading set for the column, then the heading row's text
    // for a lower row, then "Column n".
    QString heading = m_accessibleHeadings.value(column - 1);
    if (heading.isEmpty() && m_description.firstRowIsHeading && row > 1)
        heading = cellText(1, column).simplified();
    if (heading.isEmpty())
        heading = QStringLiteral("Column %1").arg(column);
    return QStringLiteral("%1, row %2: %3").arg(heading).arg(row).arg(cellText(row, column).trimmed());
}

QString TableModel::accessibleDescription(CellRole role)
{
    switch (role) {
    case CellRole::Computed:
        return QStringLiteral("computed");
    case CellRole::Locked:
        return QStringLiteral("locked");
    case CellRole::Fixed:
        return QStringLiteral("fixed");
    // Entry cells get no description.
    default:
        return {};
    }
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell can be selected; only entry cells can be edited.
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
    // A cell with no storage or an unchanged text returns false with no rule run, no change mark
    // and no signal.
    if (!stored || *stored == text)
        return false;
    *stored = text;
    // The change rule runs after the new text is stored, so it reads the cell's new value.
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

// Text that is no block goes to one cell; a block of one value also goes to one cell, so a refused
// value gets the single-cell message; a block that splits into nothing pastes nothing.
bool TableModel::paste(const QModelIndex &index, const QString &text)
{
    if (!isPastedBlock(text))
        return pasteOne(index, text);
    const QList<QStringList> block = splitPastedBlock(text);
    if (block.isEmpty())
        return false;
    if (block.size() == 1 && block.first().size() == 1)
        return pasteOne(index, block.first().first());
    return pasteBlock(index, block);
}

bool TableModel::pasteOne(const QModelIndex &index, const QString &text)
{
    // A cell that cannot be edited, or empty text, is refused without a message.
    if (!(flags(index) & Qt::ItemIsEditable) || text.isEmpty())
        return false;
    const TableColumn &column = m_description.columns.at(index.column());
    const std::optional<QString> stored = pastedCellText(column, text);
    // Refused text gets a date message for a date column, with its spaces simplified, and an
    // amount message naming the column's digits and decimals for any other.
    if (!stored) {
        showEntryMessage(m_session,
            column.kind == ColumnKind::Date
                ? EntryMessage::dateInvalid(text.simplified())
                : EntryMessage::pastedAmountInvalid(text, column.integerDigits, column.decimals, column.wholeDollars));
        return false;
    }
    // The result of setData is not used, so a value equal to the stored one still returns true.
    setData(index, *stored, Qt::EditRole);
    return true;
}

namespace
{

// The entry rules' messages kept back while a block is pasted.
class GatheredMessages
{
public:
    // While it lives, the session's gatheredEntryMessages points at this object's list; the
    // destructor restores the previous pointer, so gatherers can nest.
    explicit GatheredMessages(Session &session)
        : m_session(session)
        , m_previous(session.gatheredEntryMessages)
    {
        m_session.gatheredEntryMessages = &messages;
    }
    ~GatheredMessages() { m_session.gatheredEntryMessages = m_previous; }
    QStringList messages;

private:
    Session &m_session;
    QStringList *m_previous;
};

QString whyRefused(const TableColumn &column)
{
    switch (column.kind) {
    case ColumnKind::Date:
        return QStringLiteral("is not a date this cell can take");
    case ColumnKind::Amount:
        return QStringLiteral("is not an amount this cell can take");
    case ColumnKind::Text:
        break;
    }
    // Text columns, and any kind not listed, get the general phrase.
    return QStringLiteral("cannot be taken");
}

QString blockMessage(const QStringList &refused, const QStringList &ruleMessages)
{
    // Each list shows at most 15 entries and then a count: 20 refused values give 15 lines and
    // "... and 5 more."
    constexpr int MaxListed = 15;
    QStringList lines;
    if (!refused.isEmpty()) {
        lines << QStringLiteral("These pasted values were not taken; their cells were left as they were:");
        lines << refused.mid(0, MaxListed);
        if (refused.size() > MaxListed)
            lines << QStringLiteral("... and %1 more.").arg(refused.size() - MaxListed);
    }
    if (!ruleMessages.isEmpty()) {
        // A blank line parts the refused values from the warnings.
        if (!lines.isEmpty())
            lines << QString();
        lines << QStringLiteral("The pasted values were taken with these warnings:");
        for (const QString &message : ruleMessages.mid(0, MaxListed))
            lines << message.simplified();
        if (ruleMessages.size() > MaxListed)
            lines << QStringLiteral("... and %1 more.").arg(ruleMessages.size() - MaxListed);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

bool TableModel::pasteBlock(const QModelIndex &start, const QList<QStringList> &block)
{
    // Only the starting cell must be editable; every other cell is checked on its own.
    if (!(flags(start) & Qt::ItemIsEditable))
        return false;
    QStringList refused;
    bool changed = false;
    {
        GatheredMessages rules(m_session);
        for (int i = 0; i < block.size(); ++i) {
            for (int j = 0; j < block.at(i).size(); ++j) {
                const QString &value = block.at(i).at(j);
                const int row = start.row() + 1 + i;
                const int column = start.column() + 1 + j;
                const QString place
                    = QStringLiteral("Row %1, column %2: \"%3\" ").arg(row).arg(column).arg(value.simplified());
                // Cells beyond the grid or not for entry are skipped, and only a non-blank value
                // is reported. Three rows pasted at row 9 of a 10-row grid put the third row at
                // row 11, outside.
                const bool inside = row <= rowCount() && column <= columnCount();
                if (!inside || cellRole(row, column) != CellRole::Entered) {
                    if (!value.trimmed().isEmpty())
                        refused << place + QStringLiteral("has no entry cell to go into");
                    continue;
                }
                const TableColumn &kind = m_description.columns.at(column - 1);
                // A blank value clears its cell; any other goes through the column's paste
                // conversion.
                const std::optional<QString> stored
                    = value.trimmed().isEmpty() ? std::optional<QString>(QString()) : pastedCellText(kind, value);
                if (!stored) {
                    refused << place + whyRefused(kind);
                    continue;
                }
                // changed is true once any cell took a new text.
                changed |= setData(index(row - 1, column - 1), *stored, Qt::EditRole);
            }
        }
        // The refused values and gathered warnings become one message text, built while gathering
        // is still on and shown after the block closes, once the previous message list is back.
        if (!refused.isEmpty() || !rules.messages.isEmpty())
            refused = QStringList { blockMessage(refused, rules.messages) };
    }
    if (!refused.isEmpty())
        showEntryMessage(m_session, refused.first());
    return changed;
}

bool TableModel::clearCells(const QModelIndexList &cells)
{
    bool changed = false;
    QStringList messages;
    {
        GatheredMessages rules(m_session);
        // Cells that cannot be edited are skipped without a message; each other one is set to
        // empty.
        for (const QModelIndex &cell : cells)
            if (flags(cell) & Qt::ItemIsEditable)
                changed |= setData(cell, QString(), Qt::EditRole);
        // Copied out before the gatherer and its list are destroyed.
        messages = rules.messages;
    }
    if (!messages.isEmpty())
        showEntryMessage(m_session, blockMessage({}, messages));
    return changed;
}

void TableModel::refresh()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TableModel::toggleColumnLock()
{
    m_unlocked = !m_unlocked;
    // unlockableColumn is 1-based; Qt's index takes it 0-based.
    const int column = m_description.unlockableColumn - 1;
    // Only backgrounds are signalled, though flags and tooltips of the column also follow
    // m_unlocked through cellRole.
    emit dataChanged(index(0, column), index(rowCount() - 1, column), { Qt::BackgroundRole });
}

} // namespace karno::gui
