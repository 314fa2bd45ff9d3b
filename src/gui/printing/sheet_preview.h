#pragma once

#include <QDialog>
#include <QSizeF>
#include <QTemporaryDir>
#include <functional>
#include <vector>

class QPrinter;
class QVBoxLayout;

namespace karno
{

// The preview of a print job: the job is printed into a temporary PDF by the
// same driver that prints on paper, and its sheets are shown one below the
// other, each in its own orientation (the D-3/D-4 sheet lies across).
class SheetPreview : public QDialog
{
    Q_OBJECT

public:
    // `printJob` prints the job on the printer it is given.
    SheetPreview(const std::function<void(QPrinter &)> &printJob, QWidget *parent = nullptr);

    // Whether this build can show sheets itself; else the caller uses Qt's preview.
    static bool available();

    // The printed sheets' sizes in millimetres, in job order.
    const std::vector<QSizeF> &sheetSizesMm() const { return sheetSizes_; }

private:
    void showSheets(const QString &pdf);

    QTemporaryDir dir_;
    QVBoxLayout *sheets_;
    std::vector<QSizeF> sheetSizes_;
};

} // namespace karno
