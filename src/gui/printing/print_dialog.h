#pragma once

#include "print/print_driver.h"
#include "print/print_queue.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;

namespace karno
{

class PrintProgressWindow;
class Session;

// What batch printing hands the dialog: the files picked in the batch file
// finder, in list order, how to open one as the current return, and how to
// show the finder again afterwards.
struct BatchPrintSource {
    std::function<QStringList()> selectedFiles;
    // Empty when the file is the open return now; else why it was skipped
    // (the reader has already reported it).
    std::function<QString(const QString &path)> openReturn;
    std::function<void()> showFinder;
    // Called with true when the batch starts printing and false when it ends.
    std::function<void(bool)> printing;
};

// What the dialog keeps from one opening to the next in a run: the last
// page selection and the folder of the last PDF.
struct PrintChoiceMemory {
    bool kept = false;
    PrintMode mode = PrintMode::AllPages;
    bool includeGeneralNotes = false;
    std::set<PageKind> pages;
    QString pdfFolder;
};

// How one client's job ended.
enum class JobEnd { Printed, NothingToPrint, Refused, Failed, Cancelled, BatchCancelled, NotQueued };

// One client's job: how it ended and what became of its PDF copy.
struct JobResult {
    JobEnd end = JobEnd::NothingToPrint;
    QString archivedTo; // the copy kept beside the return; empty when none
    QString archiveError; // why a copy begun was not kept
};

inline const QString PrintArchiveTitle = QStringLiteral("Print Archive");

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
    void setRenderers(RendererRegistry renderers) { m_renderers = std::move(renderers); }
    // The print system asked about the printer's queue (the system's by default).
    void setPrintQueue(PrintQueue &queue);
    // Restores the last choice from `memory` and keeps the next one there.
    void setChoiceMemory(PrintChoiceMemory &memory);

    // What the dialog names as the printer it will use.
    QString printerDescription() const;
    // What it says of the job's PDF copy: where it goes, or that none is kept.
    QString archiveDescription() const;

    // Shows a batch's summary; without it the summary is a message of the
    // session's prompter.
    std::function<void(const QString &title, const QString &summary)> showBatchSummary;

    // The up and down arrows beside the copies box.
    void copiesUp();
    void copiesDown();

protected:
    bool event(QEvent *event) override;

private:
    void optionClicked(QRadioButton *option);
    // `batchProgress` is the batch's one progress window; a single job shows its own.
    JobResult printOneReturn(const QString &pdfFile, PrintProgressWindow *batchProgress = nullptr);
    JobResult printOn(QPrinter &printer, PrintProgressWindow *batchProgress = nullptr);
    void printBatch(const QString &pdfFolder);
    QString choosePdfTarget(bool batchRun);
    void showPrinter();
    void showArchive();
    void setUp();
    void cancel();

    Session &m_session;
    QPrinter &m_printer;
    std::function<QString()> m_currentPageTag;
    BatchPrintSource m_batch;
    RendererRegistry m_renderers = builtInRenderers();
    std::unique_ptr<PrintQueue> m_systemQueue;
    PrintQueue *m_queue = nullptr;
    PrintChoiceMemory *m_memory = nullptr;

    QRadioButton *m_allPages;
    QRadioButton *m_currentPage;
    QRadioButton *m_selectedPages;
    QCheckBox *m_includeNotes;
    std::vector<std::pair<PageKind, QCheckBox *>> m_pageBoxes;
    QLineEdit *m_copies;
    QCheckBox *m_saveAsPdf;
    QLabel *m_printerLabel;
    QLabel *m_archiveLabel;
};

// The visible form of VB's Str() for the copies box: a leading blank for a
// number that is not negative.
QString copiesText(double value);

// Shows the print dialog without making it modal; it deletes itself when closed.
PrintDialog *ShowPrintDialog(Session &session, QPrinter &printer, std::function<QString()> currentPageTag,
    QWidget *parent, BatchPrintSource batch = {});

} // namespace karno
