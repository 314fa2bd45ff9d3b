#include "gui/printing/print_progress_window.h"

#include "core/session/app_state.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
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

PrintProgressWindow::PrintProgressWindow(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint)
    , state_(state)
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
    lines_->setReadOnly(true);
    lines_->setFrameShape(QFrame::NoFrame);
    lines_->setFont(QFont(QStringLiteral("Courier New"), 9, QFont::Bold));
    lines_->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel_, &QPushButton::clicked, this, [this] { state_.PrintCancelled = true; });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lines_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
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
    QMessageBox::warning(this, title, text, QMessageBox::Ok);
}

QString PrintProgressWindow::shownText() const
{
    return lines_->toPlainText();
}

} // namespace karno
