#pragma once

#include "print/print_observer.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace karno
{

struct AppState;
class Prompter;

// frmPrintMsg: the progress window of a print job, with its Cancel button.
// It watches the print driver: it shows the client's name, the copy and a
// line per page, lets pending events run before each page so that Cancel
// can be pressed, and shows a renderer's failure in a "Print Error" box.
class PrintProgressWindow : public QDialog, public PrintObserver
{
    Q_OBJECT

public:
    // In a batch run, Cancel stops the whole batch and "Cancel this client
    // only" stops the client being printed.
    PrintProgressWindow(AppState &state, Prompter &prompter, bool batchRun, QWidget *parent = nullptr);

    void copyStarted(const QString &clientName, int copy) override;
    bool cancelRequested() override;
    void pageStarted(const QString &progressLine) override;
    void pageSkipped(const QString &progressLine) override;
    void printError(const QString &title, const QString &text) override;

    QString shownText() const;
    // Cancel (not "Cancel this client only") was pressed during a batch run.
    bool batchCancelled() const { return m_batchCancelled; }

private:
    void appendLine(const QString &line, bool atProgressColumn);

    AppState &m_state;
    Prompter &m_prompter;
    bool m_batchCancelled = false;
    QPlainTextEdit *m_lines;
    QPushButton *m_cancel;
    int m_progressColumn = 0; // in characters: where "Printing Page 1" would be centred
};

} // namespace karno
