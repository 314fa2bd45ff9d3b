#pragma once

#include <QString>

#include <array>

namespace karno {

// A fixed-size table of cell texts, addressed from 1 (row, column) as the
// forms count them.
template <int Rows, int Columns>
class CellTable {
public:
    static constexpr int rowCount = Rows;
    static constexpr int columnCount = Columns;

    QString &at(int row, int column) { return cells_[index(row, column)]; }
    const QString &at(int row, int column) const { return cells_[index(row, column)]; }

    void clear()
    {
        for (QString &cell : cells_)
            cell.clear();
    }

    bool operator==(const CellTable &other) const = default;

private:
    static constexpr std::size_t index(int row, int column)
    {
        return static_cast<std::size_t>((row - 1) * Columns + (column - 1));
    }
    std::array<QString, static_cast<std::size_t>(Rows * Columns)> cells_{};
};

} // namespace karno
