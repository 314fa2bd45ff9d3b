/*
 * Builds the start-up window as a grid of labels with a vertical progress bar down its right side.
 * The caller fills the labels and moves the bar through the setters while start-up runs.
 */
#include "gui/shell/splash_window.h"

#include "core/document/return_document.h"
#include "core/letters/letter_paths.h"
#include "gui/shell/shell_utilities.h"
#include "gui/shell/splash_picture.h"
#include "gui/shell/window_helpers.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

namespace karno::gui
{

namespace
{
QLabel *namedLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

// Qt::Window makes the splash a top-level window even when it is given a parent.
SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(QStringLiteral("Welcome to the ") + QString::number(TaxYear)
        + QStringLiteral(" DC Personal Property Tax Program"));

    auto *picture = namedLabel("Image1", this);
    // A picture shipped with the program wins; without one the window draws
    // its own, so that the picture area is never empty.
    const QPixmap image(programDataFolder() + QStringLiteral("/DC1.png"));
    const QSize pictureSize(420, 280);
    // An image file that fails to load gives a null pixmap, and the drawn picture is used instead.
    // A loaded image is scaled to fit 420 by 280 while keeping its proportions.
    picture->setPixmap(image.isNull() ? drawSplashPicture(pictureSize, TaxYear)
                                      : image.scaled(pictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    m_title = namedLabel("Label2", this);
    QFont titleFont = m_title->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_status = namedLabel("Label1", this);
    m_bottom = namedLabel("Label3", this);
    QFont bottomFont = m_bottom->font();
    bottomFont.setBold(true);
    m_bottom->setFont(bottomFont);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setOrientation(Qt::Vertical);
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_title, 0, 0);
    grid->addWidget(picture, 1, 0);
    grid->addWidget(m_status, 2, 0);
    grid->addWidget(m_bottom, 3, 0);
    // The progress bar spans all four rows in column 1. Row 1, the picture, takes any extra
    // height.
    grid->addWidget(m_progress, 0, 1, 4, 1);
    grid->setRowStretch(1, 1);

    SizeAndCenterForm(this, 640, 480);
}

void SplashWindow::setTitle(const QString &text)
{
    m_title->setText(text);
}
void SplashWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}
void SplashWindow::setBottom(const QString &text)
{
    m_bottom->setText(text);
}
void SplashWindow::setProgress(int value)
{
    m_progress->setValue(value);
}
void SplashWindow::addProgress(int step)
{
    // QProgressBar ignores a value outside 0 to 100, so a step past the end leaves the bar where
    // it was: at 90, adding 25 keeps 90. Before any setValue the bar reads -1, which is why
    // runStartup calls setProgress(0) first.
    m_progress->setValue(m_progress->value() + step);
}
int SplashWindow::progress() const
{
    return m_progress->value();
}

} // namespace karno::gui
