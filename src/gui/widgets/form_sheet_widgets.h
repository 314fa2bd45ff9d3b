#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;

namespace karno::gui
{

// The on-screen copy of a form page is laid out in the paper form's
// millimetres, at a scale that keeps the fields readable.
constexpr double SheetPixelsPerMm = 4.0;

int sheetPixels(double mm);
QPoint sheetPoint(double leftMm, double topMm);
QRect sheetRect(double leftMm, double topMm, double widthMm, double heightMm);
// The bottom edge of a widget placed on a sheet, in millimetres.
double sheetBottom(const QWidget *widget);

// A fixed text of the form with its top-left corner at (leftMm, topMm).
QLabel *sheetLabel(
    QWidget *sheet, const QString &text, double leftMm, double topMm, double pointSize = 8, bool bold = false);

// A fixed text wrapped into a block `widthMm` wide, as tall as it needs.
QLabel *sheetTextBlock(QWidget *sheet, const QString &text, double leftMm, double topMm, double widthMm,
    double pointSize = 8, bool bold = false);

// A solid rule of the form, from (x1, y1) to (x2, y2); horizontal or vertical.
QFrame *sheetRule(QWidget *sheet, double x1Mm, double y1Mm, double x2Mm, double y2Mm);

// The barcode of a form page (`Barcod1`): the Code 39 symbol of its value,
// with the value between asterisks on a text line above or below it.
class FormBarcode : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption)

public:
    enum class ReadableLine { Above, Below };

    FormBarcode(const QString &value, ReadableLine line, QWidget *parent = nullptr);

    QString caption() const { return m_value; }
    // The human-readable line: "*" + value + "*".
    QString readableText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_value;
    ReadableLine m_line;
};

} // namespace karno::gui
