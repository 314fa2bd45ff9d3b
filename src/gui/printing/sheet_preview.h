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
    const std::vector<QSizeF> &sheetSizesMm() const { return m_sheetSizes; }

    // The sheet shown, counted from 0, and the zoom.
    int currentSheet() const { return m_current; }
    void showSheet(int index);
    void setZoom(Zoom zoom);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadSheets(const QString &pdf);
    void applyZoom();

    QTemporaryDir m_dir;
    QScrollArea *m_area;
    QVBoxLayout *m_sheets;
    QLabel *m_pageLabel;
    QComboBox *m_zoomBox;
    QPushButton *m_previous;
    QPushButton *m_next;
    std::vector<QSizeF> m_sheetSizes;
    std::vector<QImage> m_pictures; // each sheet at the screen's resolution (100 %)
    std::vector<QLabel *> m_sheetLabels;
    int m_current = 0;
    Zoom m_zoom = Zoom::FitPage;
};

} // namespace karno
