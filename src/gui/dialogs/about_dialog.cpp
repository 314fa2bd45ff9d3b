/*
 * Builds the about box: an emblem drawn at run time, the title from applicationTitle, a version
 * line, two descriptive lines, a disclaimer, and OK and System Info buttons. OK accepts the
 * dialog. System Info only emits systemInfoRequested, so the code that opened the box decides what
 * to show. A fixed size constraint keeps the box at its size hint.
 */
#include "gui/dialogs/about_dialog.h"

#include "core/session/caption.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVersionNumber>

namespace karno::gui
{

namespace
{

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // Every label wraps, so the long disclaimer and description lines break instead of widening
    // the box.
    l->setWordWrap(true);
    return l;
}

// A small emblem drawn by the program: a sheet with a dollar sign.
QPixmap emblem()
{
    // The picture starts transparent, so only the rounded sheet shows against the dialog's
    // background.
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 60, 120), 2));
    p.setBrush(QColor(235, 242, 255));
    p.drawRoundedRect(QRectF(6, 3, 36, 42), 4, 4);
    QFont font = p.font();
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    // The dollar sign is centered in the same rectangle as the sheet, so it sits in the middle of
    // the sheet.
    p.drawText(QRectF(6, 3, 36, 42), Qt::AlignCenter, QStringLiteral("$"));
    return picture;
}

} // namespace

QString AboutDialog::versionText()
{
    // KARNO_VERSION is parsed into numeric segments; a missing segment reads as zero, so "2.1"
    // becomes "Version 2.1.0".
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(KARNO_VERSION));
    return QStringLiteral("Version %1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About VI Zirarado Zazavaru Zod Uveruvazid"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setPixmap(emblem());

    QLabel *title = label("lblTitle", applicationTitle(), this);
    QFont bold = title->font();
    bold.setBold(true);
    // The title uses the label's own font, bold and two points larger than the other lines.
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *systemInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    systemInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    systemInfo->setAutoDefault(false);
    connect(systemInfo, &QPushButton::clicked, this, &AboutDialog::systemInfoRequested);

    auto *grid = new QGridLayout(this);
    // The emblem spans the four text rows in column 0, and the disclaimer below runs across
    // columns 0 and 1.
    grid->addWidget(picture, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(label("lblVersion", versionText(), this), 1, 1);
    grid->addWidget(label("lblDescription", QStringLiteral("Orlinde, Incorporated"), this), 2, 1);
    grid->addWidget(
        label("lblContact", QStringLiteral("Tax preparation software for District of Columbia professionals"), this), 3,
        1);
    QLabel *disclaimer = label("lblDisclaimer",
        QStringLiteral("Warning: this program prepares substitute tax forms. The preparer "
                       "remains responsible for the accuracy of every return filed."),
        this);
    grid->addWidget(disclaimer, 4, 0, 1, 2);
    // Both buttons sit in column 2, OK beside the title and System Info beside the version.
    grid->addWidget(ok, 0, 2);
    grid->addWidget(systemInfo, 1, 2);
    // With SetFixedSize the dialog always takes its layout's size hint and cannot be resized by
    // hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace karno::gui
