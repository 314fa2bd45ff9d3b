#pragma once

#include <QTableWidget>
#include <functional>

namespace karno::gui
{

// What a cell of an entry grid takes.
struct GridCellKind {
    enum class Type { Locked, Text, Date, Amount };
    Type type = Type::Locked;
    int width = 0; // Text: at most this many characters
    int integerDigits = 0; // Amount
    int decimals = 0; // Amount
    bool spaceClears = false; // Space empties the cell instead of typing a blank
};

// A spreadsheet-like grid of an entry page, addressed from 1 as the forms
// count. Editors follow the cells' kinds; a typed double quote becomes an
// apostrophe; the active cell is cyan while the grid has the focus (for the
// cells `highlightable` allows); Enter is the page's business.
class EntryGrid : public QTableWidget
{
    Q_OBJECT

public:
    EntryGrid(const char *name, int rows, int columns, QWidget *parent);

    std::function<GridCellKind(int row, int column)> cellKind;
    std::function<bool(int row, int column)> highlightable = [](int, int) { return true; };
    // Enter on the active cell, in or out of its editor.
    std::function<void(int row, int column)> enterPressed;
    // The grid gained the focus (before its active cell is highlighted).
    std::function<void()> focusGained;

    QString cellText(int row, int column) const;
    // Shows a text without reporting it as an edit.
    void showCellText(int row, int column, const QString &text);
    void setCellBackground(int row, int column, const QColor &color);
    // Applies `cellKind`'s locks; call once the kinds are set.
    void applyLocks();
    void setActiveCell(int row, int column);

    // The text a cell stores for what was typed into its editor.
    QString storedText(int row, int column, const QString &typed, const QString &shown) const;

signals:
    // The user changed a cell (row and column from 1).
    void cellEdited(int row, int column);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class EntryGridDelegate;
    void clearActiveCell();
    void highlight(int row, int column, bool on);
    void editorEnter();

    bool m_showing = false;
};

} // namespace karno::gui
