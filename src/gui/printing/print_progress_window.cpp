/*
 * Shows a non-modal window that logs each copy and page of a print job and lets the user cancel
 * it. The print code calls copyStarted before each copy, then pageStarted or pageSkipped for each
 * page, and polls cancelRequested as it goes. A cancel sets PrintCancelled in the shared AppState,
 * and the print dialog clears that flag before each job. In a batch a second button cancels only
 * the current client, while Cancel also marks the whole batch as cancelled.
 */
#include "gui/printing/print_progress_window.h"

#include "core/session/app_state.h"
#include "core/session/prompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace karno
{

namespace
{

// Width in characters used to centre text in the log, which uses a fixed-width font.
constexpr int WindowColumns = 40;

// Pads on the left only: "Smith" in 40 columns gets (40 - 5) / 2 = 17 spaces, and text of 40
// characters or more gets none.
QString centredIn(const QString &text, int columns)
{
    const int pad = std::max(0, (columns - int(text.size())) / 2);
    return QString(pad, QLatin1Char(' ')) + text;
}

} // namespace

PrintProgressWindow::PrintProgressWindow(AppState &state, Prompter &prompter, bool batchRun, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint)
    , m_state(state)
    , m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmPrintMsg"));
    setWindowTitle(QStringLiteral("Printing Status"));
    setModal(false);
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    setStyleSheet(QStringLiteral("QDialog { background: #c0c0c0; }"));

    m_lines = new QPlainTextEdit(this);
    m_lines->setObjectName(QStringLiteral("txtPrintProgress"));
    m_lines->setReadOnly(true);
    m_lines->setFrameShape(QFrame::NoFrame);
    m_lines->setFont(QFont(QStringLiteral("Courier New"), 9, QFont::Bold));
    m_lines->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel sets the shared flag; in a batch it also marks the batch as cancelled, and
    // batchCancelled reports that for the rest of the window's life.
    connect(m_cancel, &QPushButton::clicked, this, [this, batchRun] {
        m_state.PrintCancelled = true;
        m_batchCancelled = batchRun;
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lines);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    if (batchRun) {
        auto *cancelClient = new QPushButton(QStringLiteral("Cancel this client only"), this);
        cancelClient->setObjectName(QStringLiteral("cmdCancelClient"));
        connect(cancelClient, &QPushButton::clicked, this, [this] { m_state.PrintCancelled = true; });
        buttons->addWidget(cancelClient);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(360, 260);
    // Page lines start at the column that centres "Printing Page 1": (40 - 15) / 2 = 12 spaces.
    m_progressColumn = std::max(0, (WindowColumns - int(QStringLiteral("Printing Page 1").size())) / 2);
}

void PrintProgressWindow::appendLine(const QString &line, bool atProgressColumn)
{
    m_lines->appendPlainText(atProgressColumn ? QString(m_progressColumn, QLatin1Char(' ')) + line : line);
}

void PrintProgressWindow::copyStarted(const QString &clientName, int copy)
{
    // The first copy shows the window and clears the cancel flag.
    if (!isVisible()) {
        show();
        m_state.PrintCancelled = false; // the window is activated
    }
    raise();
    activateWindow();
    // An empty log gets a blank first line before the client's name.
    if (m_lines->document()->isEmpty())
        m_lines->appendPlainText(QString()); // one text line below the top
    appendLine(centredIn(clientName, WindowColumns), false);
    appendLine(QString(), false);
    appendLine(QStringLiteral("Copy ") + QString::number(copy), true);
    appendLine(QString(), false);
    // repaint paints the window immediately instead of waiting for the event loop.
    repaint();
}

bool PrintProgressWindow::cancelRequested()
{
    // Handles pending events so that a click on either cancel button is seen during the print
    // loop, then reports the shared flag.
    QApplication::processEvents();
    return m_state.PrintCancelled;
}

void PrintProgressWindow::pageStarted(const QString &progressLine)
{
    appendLine(progressLine, true);
}

void PrintProgressWindow::pageSkipped(const QString &progressLine)
{
    appendLine(progressLine + QStringLiteral(": not available yet, skipped"), true);
}

void PrintProgressWindow::printError(const QString &title, const QString &text)
{
    m_prompter.inform(title, text, MessageIcon::Warning);
}

QString PrintProgressWindow::shownText() const
{
    return m_lines->toPlainText();
}

} // namespace karno
