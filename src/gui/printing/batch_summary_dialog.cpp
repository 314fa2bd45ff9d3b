/*
 * Shows a batch job's summary: its first line becomes a bold heading and the remaining lines a
 * read-only, unwrapped list that is hidden when empty. The dialog is sized once, from the list's
 * line count and the screen it opens on.
 */
#include "gui/printing/batch_summary_dialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace karno
{

BatchSummaryDialog::BatchSummaryDialog(const QString &title, const QString &summary, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBatchSummary"));
    setWindowTitle(title);
    // Example: "3 printed\nA\nB" gives heading "3 printed" and list "A\nB"; text with no line
    // break is all heading and leaves the list hidden.
    const qsizetype lineEnd = summary.indexOf(QLatin1Char('\n'));
    m_heading = new QLabel(lineEnd < 0 ? summary : summary.left(lineEnd), this);
    m_heading->setObjectName(QStringLiteral("lblSummary"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_list = new QPlainTextEdit(lineEnd < 0 ? QString() : summary.mid(lineEnd + 1), this);
    m_list->setObjectName(QStringLiteral("txtSummaryList"));
    m_list->setReadOnly(true);
    m_list->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_list->setVisible(!m_list->toPlainText().isEmpty());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);

    // As tall as the list needs, up to two thirds of the screen; the box scrolls beyond.
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 1024x768 area is assumed.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics metrics(m_list->font());
    // Example: 10 blocks at 16 pixels give 16 * 11 + 120 = 296, which is then held between 160 and
    // two thirds of the screen height.
    const int wanted = metrics.lineSpacing() * (int(m_list->document()->blockCount()) + 1) + 120;
    // The width fits 90 'x' characters, at least 480 pixels and at most two thirds of the screen
    // width.
    resize(std::min(room.width() * 2 / 3, std::max(480, metrics.horizontalAdvance(QString(90, QLatin1Char('x'))))),
        std::clamp(wanted, 160, room.height() * 2 / 3));
}

QString BatchSummaryDialog::heading() const
{
    return m_heading->text();
}

QString BatchSummaryDialog::listText() const
{
    return m_list->toPlainText();
}

} // namespace karno
