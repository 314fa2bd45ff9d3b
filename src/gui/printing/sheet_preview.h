#pragma once

#include <QDialog>
#include <QImage>
#include <QSizeF>
#include <QTemporaryDir>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace karno
{

// The preview of a print job: the job is printed into a temporary PDF by the
// same driver that prints on paper, and its sheets are shown one at a time,
// each in its own orientation (the D-3/D-4 sheet lies across), with the page
// number, three zooms and a Print button. Print closes the preview accepted:
// the caller then prints the job.
class SheetPreview : public QDialog
{
    Q_OBJECT

public:
    enum class Zoom { FitWidth, FitPage, Actual };

    // `printJob` prints the job on the printer it is given.
    SheetPreview(const std::function<void(QPrinter &)> &printJob, QWidget *parent = nullptr);

    // Whether this build can show sheets itself; else the caller uses Qt's preview.
    static bool available();

    // The printed sheets' sizes in millimetres, in job order.
    const std::vector<QSizeF> &sheetSizesMm() const { return sheetSizes_; }

    // The sheet shown, counted from 0, and the zoom.
    int currentSheet() const { return current_; }
    void showSheet(int index);
    void setZoom(Zoom zoom);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadSheets(const QString &pdf);
    void applyZoom();

    QTemporaryDir dir_;
    QScrollArea *area_;
    QVBoxLayout *sheets_;
    QLabel *pageLabel_;
    QComboBox *zoomBox_;
    QPushButton *previous_;
    QPushButton *next_;
    std::vector<QSizeF> sheetSizes_;
    std::vector<QImage> pictures_; // each sheet at the screen's resolution (100 %)
    std::vector<QLabel *> sheetLabels_;
    int current_ = 0;
    Zoom zoom_ = Zoom::FitPage;
};

} // namespace karno
