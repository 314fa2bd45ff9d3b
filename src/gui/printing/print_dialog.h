#pragma once

#include "print/print_driver.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPrinter;
class QRadioButton;

namespace karno
{

class Session;

// What batch printing hands the dialog: the files picked in the batch file
// finder, in list order, how to open one as the current return, and how to
// show the finder again afterwards.
struct BatchPrintSource {
    std::function<QStringList()> selectedFiles;
    std::function<bool(const QString &path)> openReturn;
    std::function<void()> showFinder;
};

// frmLUMAS: chooses what to print of the open return and how many copies,
// then prints through the print driver on the session's printer, or to a
// PDF file, or into a preview.
class PrintDialog : public QDialog
{
    Q_OBJECT

public:
    PrintDialog(Session &session, QPrinter &printer, std::function<QString()> currentPageTag,
        BatchPrintSource batch = {}, QWidget *parent = nullptr);

    // The choice the controls make now.
    PrintSelection selection() const;

    // "Print": prints the open return (or each file of a batch run) and closes.
    void print();
    // The preview of what "Print" would send to the printer.
    void preview();

    // The renderers to print with (the letters merge the preparer's information).
    void setRenderers(RendererRegistry renderers) { renderers_ = std::move(renderers); }

    // The up and down arrows beside the copies box.
    void copiesUp();
    void copiesDown();

private:
    void optionClicked(QRadioButton *option);
    void printOneReturn(QPrinter &printer);
    void setUp();
    void cancel();

    Session &session_;
    QPrinter &printer_;
    std::function<QString()> currentPageTag_;
    BatchPrintSource batch_;
    RendererRegistry renderers_ = builtInRenderers();

    QRadioButton *allPages_;
    QRadioButton *currentPage_;
    QRadioButton *selectedPages_;
    QCheckBox *includeNotes_;
    std::vector<std::pair<PageKind, QCheckBox *>> pageBoxes_;
    QLineEdit *copies_;
    QCheckBox *saveAsPdf_;
};

// The visible form of VB's Str() for the copies box: a leading blank for a
// number that is not negative.
QString copiesText(double value);

// Shows the print dialog without making it modal; it deletes itself when closed.
PrintDialog *ShowPrintDialog(Session &session, QPrinter &printer, std::function<QString()> currentPageTag,
    QWidget *parent, BatchPrintSource batch = {});

} // namespace karno
