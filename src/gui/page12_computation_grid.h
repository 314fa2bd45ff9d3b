#pragma once

#include <QTableWidget>

namespace karno
{
class Session;
}

namespace karno::gui
{

// `grdComputationOfPPT` of page 2: lines 1 to 15 of the computation of tax.
// Column 1 holds the line texts; the amounts of columns 2 and 3 are the
// return's cells. Rows and columns are counted from 1 as the return counts
// them.
class ComputationGrid : public QTableWidget
{
    Q_OBJECT

public:
    enum class CellKind { Entered, Computed, Fixed, Locked };

    static constexpr int RowCount = 17;
    static constexpr int ColumnCount = 3;

    ComputationGrid(Session &session, QWidget *parent = nullptr);

    static CellKind cellKind(int row, int column);
    static QColor enteredColor() { return Qt::white; }
    static QColor computedColor() { return QColor(0, 255, 0); }
    static QColor lockedColor() { return QColor(0xC0, 0xC0, 0xC0); }
    static QColor highlightColor() { return QColor(0, 255, 255); }

    QString cellText(int row, int column) const;
    bool isEditingCell() const { return state() == QAbstractItemView::EditingState; }
    QColor cellColor(int row, int column) const;

    // Column widths in pixels; the grid takes the height of all its rows.
    void setColumnWidths(int description, int amount);

    // The amounts of the return again.
    void showReturn();

    // A typed amount: stored as whole dollars, then the page recomputed.
    void enterAmount(int row, int column, const QString &typed);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyboardSearch(const QString &search) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void writeLineTexts();
    void currentMoved(int row, int column, int previousRow, int previousColumn);
    void paintCell(int row, int column, bool highlighted);
    void fitHeightToRows();
    bool ownsFocus() const;

    Session &m_session;
};

} // namespace karno::gui
