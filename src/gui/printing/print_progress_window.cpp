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

constexpr int WindowColumns = 40;

QString centredIn(const QString &text, int columns)
{
    const int pad = std::max(0, (columns - int(text.size())) / 2);
    return QString(pad, QLatin1Char(' ')) + text;
}

} // namespace

PrintProgressWindow::PrintProgressWindow(AppState &state, Prompter &prompter, bool batchRun, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint)
    , state_(state)
    , prompter_(prompter)
{
    setObjectName(QStringLiteral("frmPrintMsg"));
    setWindowTitle(QStringLiteral("Printing Status"));
    setModal(false);
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    setStyleSheet(QStringLiteral("QDialog { background: #c0c0c0; }"));

    lines_ = new QPlainTextEdit(this);
    lines_->setObjectName(QStringLiteral("txtPrintProgress"));
    lines_->setReadOnly(true);
    lines_->setFrameShape(QFrame::NoFrame);
    lines_->setFont(QFont(QStringLiteral("Courier New"), 9, QFont::Bold));
    lines_->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel_, &QPushButton::clicked, this, [this, batchRun] {
        state_.PrintCancelled = true;
        batchCancelled_ = batchRun;
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lines_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    if (batchRun) {
        auto *cancelClient = new QPushButton(QStringLiteral("Cancel this client only"), this);
        cancelClient->setObjectName(QStringLiteral("cmdCancelClient"));
        connect(cancelClient, &QPushButton::clicked, this, [this] { state_.PrintCancelled = true; });
        buttons->addWidget(cancelClient);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(360, 260);
    progressColumn_ = std::max(0, (WindowColumns - int(QStringLiteral("Printing Page 1").size())) / 2);
}

void PrintProgressWindow::appendLine(const QString &line, bool atProgressColumn)
{
    lines_->appendPlainText(atProgressColumn ? QString(progressColumn_, QLatin1Char(' ')) + line : line);
}

void PrintProgressWindow::copyStarted(const QString &clientName, int copy)
{
    if (!isVisible()) {
        show();
        state_.PrintCancelled = false; // the window is activated
    }
    raise();
    activateWindow();
    if (lines_->document()->isEmpty())
        lines_->appendPlainText(QString()); // one text line below the top
    appendLine(centredIn(clientName, WindowColumns), false);
    appendLine(QString(), false);
    appendLine(QStringLiteral("Copy ") + QString::number(copy), true);
    appendLine(QString(), false);
    repaint();
}

bool PrintProgressWindow::cancelRequested()
{
    QApplication::processEvents();
    return state_.PrintCancelled;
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
    prompter_.inform(title, text, MessageIcon::Warning);
}

QString PrintProgressWindow::shownText() const
{
    return lines_->toPlainText();
}

} // namespace karno
