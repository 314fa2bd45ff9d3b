#pragma once

#include <QString>
#include <bit>
#include <cstdint>
#include <vector>

namespace karno
{

// The cells of a table, addressed from 1 (row, column) as the forms count
// them, in one array on the heap so that two tables trade their cells by
// swapping pointers.
//
// The table notes each row handed out for writing (at() on a table that is
// not const): a row never noted holds only empty cells. Emptying the table
// then walks only the noted rows; a return with a few dozen rows filled is
// emptied at the cost of those rows, not of its 20,000 cells.
class CellStore
{
public:
    CellStore(int rows, int columns)
        : m_rows(rows)
        , m_columns(columns)
        , m_cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns))
        , m_notedRows(static_cast<std::size_t>((rows + 63) / 64))
    {
    }
    CellStore(const CellStore &) = default;
    CellStore &operator=(const CellStore &) = default;
    // A move trades the cells of the two tables: the table moved from holds
    // what this one held (it stays a whole table).
    CellStore(CellStore &&other)
        : CellStore(other.m_rows, other.m_columns)
    {
        swap(other);
    }
    CellStore &operator=(CellStore &&other) noexcept
    {
        swap(other);
        return *this;
    }

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

    QString &at(int row, int column)
    {
        noteRow(row);
        return m_cells[index(row, column)];
    }
    const QString &at(int row, int column) const { return m_cells[index(row, column)]; }

    // False when every cell of `row` is empty; true when it may hold text.
    bool rowMayHoldText(int row) const
    {
        const auto bit = static_cast<unsigned>(row - 1);
        return (m_notedRows[bit / 64] >> (bit % 64)) & 1U;
    }

    // The rows from `first` to `last` that may hold text, in order.
    void rowsMayHoldText(int first, int last, std::vector<int> &rows) const
    {
        rows.clear();
        for (int row = first; row <= last; ++row)
            if (rowMayHoldText(row))
                rows.push_back(row);
    }

    // Every cell emptied in place.
    void clear()
    {
        for (std::size_t word = 0; word < m_notedRows.size(); ++word) {
            for (std::uint64_t bits = m_notedRows[word]; bits != 0; bits &= bits - 1) {
                const std::size_t row = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                QString *cell = &m_cells[row * static_cast<std::size_t>(m_columns)];
                for (int column = 0; column < m_columns; ++column)
                    cell[column].clear();
            }
            m_notedRows[word] = 0;
        }
    }

    void swap(CellStore &other) noexcept
    {
        std::swap(m_rows, other.m_rows);
        std::swap(m_columns, other.m_columns);
        m_cells.swap(other.m_cells);
        m_notedRows.swap(other.m_notedRows);
    }

    // The texts alone are compared, not which rows were written.
    bool operator==(const CellStore &other) const { return m_cells == other.m_cells; }

private:
    std::size_t index(int row, int column) const
    {
        return static_cast<std::size_t>((row - 1) * m_columns + (column - 1));
    }
    void noteRow(int row)
    {
        const auto bit = static_cast<unsigned>(row - 1);
        m_notedRows[bit / 64] |= std::uint64_t { 1 } << (bit % 64);
    }

    int m_rows;
    int m_columns;
    std::vector<QString> m_cells;
    std::vector<std::uint64_t> m_notedRows;
};

// A table of a fixed size.
template <int Rows, int Columns> class CellTable : public CellStore
{
public:
    static constexpr int rowCount = Rows;
    static constexpr int columnCount = Columns;

    CellTable()
        : CellStore(Rows, Columns)
    {
    }

    bool operator==(const CellTable &other) const = default;
};

} // namespace karno
