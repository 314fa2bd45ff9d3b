#include "font_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace karno::gui
{

namespace
{

QCheckBox *styleBox(const QString &caption, const char *name, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

void selectText(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    if (!found.isEmpty()) {
        list->setCurrentItem(found.first());
        list->scrollToItem(found.first());
    }
}

} // namespace

FontDialog::FontDialog(const QTextCharFormat &selection, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFont"));
    setWindowTitle(QStringLiteral("Font"));

    const QFont font = selection.font();
    faces_ = new QListWidget(this);
    faces_->setObjectName(QStringLiteral("List1"));
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    faces_->addItems(families);
    sizeText_ = new QLineEdit(this);
    sizeText_->setObjectName(QStringLiteral("Text1"));
    sizes_ = new QListWidget(this);
    sizes_->setObjectName(QStringLiteral("List2"));
    for (int size = 5; size <= 72; ++size)
        sizes_->addItem(QString::number(size));

    auto *appearance = new QGroupBox(QStringLiteral("Appearance"), this);
    bold_ = styleBox(QStringLiteral("Bold"), "chkBold", selection.fontWeight() > QFont::Medium, appearance);
    italic_ = styleBox(QStringLiteral("Italic"), "chkItalic", selection.fontItalic(), appearance);
    underline_ = styleBox(QStringLiteral("Underline"), "chkUnderline", selection.fontUnderline(), appearance);
    strike_ = styleBox(QStringLiteral("Strikethru"), "chkStrikethru", selection.fontStrikeOut(), appearance);
    auto *styles = new QVBoxLayout(appearance);
    for (QCheckBox *box : { bold_, italic_, underline_, strike_ }) {
        styles->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &FontDialog::updatePreview);
    }

    auto *colorFrame = new QGroupBox(QStringLiteral("Color"), this);
    swatch_ = new QLabel(colorFrame);
    swatch_->setObjectName(QStringLiteral("Label3"));
    swatch_->setMinimumSize(48, 24);
    swatch_->setAutoFillBackground(true);
    swatch_->installEventFilter(this);
    (new QVBoxLayout(colorFrame))->addWidget(swatch_);

    preview_ = new QLabel(QStringLiteral("Sample Text"), this);
    preview_->setObjectName(QStringLiteral("Label4"));
    preview_->setMinimumSize(200, 80);
    preview_->setAlignment(Qt::AlignCenter);

    auto *accept = new QPushButton(QStringLiteral("Accept"), this);
    accept->setObjectName(QStringLiteral("cmdAccept"));
    accept->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Font Face"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Size"), this), 0, 1);
    grid->addWidget(faces_, 1, 0, 3, 1);
    grid->addWidget(sizeText_, 1, 1);
    grid->addWidget(sizes_, 2, 1, 2, 1);
    grid->addWidget(appearance, 1, 2, 2, 1);
    grid->addWidget(colorFrame, 3, 2);
    grid->addWidget(preview_, 4, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    const QStringList selectionFamilies = selection.fontFamilies().toStringList();
    selectText(faces_, selectionFamilies.isEmpty() ? font.family() : selectionFamilies.first());
    const int points = static_cast<int>(std::lround(font.pointSizeF() > 0 ? font.pointSizeF() : 12));
    sizeText_->setText(QString::number(points));
    selectText(sizes_, QString::number(points));
    color_ = selection.hasProperty(QTextFormat::ForegroundBrush) ? selection.foreground().color() : QColor(Qt::black);

    connect(faces_, &QListWidget::currentTextChanged, this, &FontDialog::updatePreview);
    connect(sizes_, &QListWidget::currentTextChanged, this, [this](const QString &text) {
        if (!text.isEmpty() && sizeText_->text() != text)
            sizeText_->setText(text);
        updatePreview();
    });
    connect(sizeText_, &QLineEdit::textEdited, this, &FontDialog::sizeTyped);
    setColor(color_);
}

void FontDialog::sizeTyped(const QString &text)
{
    // A typed size that is in the list selects it and sizes the preview.
    if (!sizes_->findItems(text.trimmed(), Qt::MatchExactly).isEmpty())
        selectText(sizes_, text.trimmed());
}

void FontDialog::setColor(const QColor &color)
{
    color_ = color;
    QPalette swatch = swatch_->palette();
    swatch.setColor(QPalette::Window, color);
    swatch_->setPalette(swatch);
    updatePreview();
}

bool FontDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == swatch_ && event->type() == QEvent::MouseButtonRelease) {
        const QColor chosen = QColorDialog::getColor(color_, this);
        if (chosen.isValid())
            setColor(chosen);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QTextCharFormat FontDialog::chosenFormat() const
{
    QTextCharFormat format;
    if (faces_->currentItem())
        format.setFontFamilies(QStringList { faces_->currentItem()->text() });
    bool ok = false;
    const double size = sizeText_->text().trimmed().toDouble(&ok);
    if (ok && size > 0 && size <= 1638)
        format.setFontPointSize(size);
    format.setFontWeight(bold_->isChecked() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic_->isChecked());
    format.setFontUnderline(underline_->isChecked());
    format.setFontStrikeOut(strike_->isChecked());
    format.setForeground(color_);
    return format;
}

void FontDialog::updatePreview()
{
    const QTextCharFormat format = chosenFormat();
    QFont font = preview_->font();
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        font.setFamilies(families);
    if (format.fontPointSize() > 0)
        font.setPointSizeF(format.fontPointSize());
    font.setBold(bold_->isChecked());
    font.setItalic(italic_->isChecked());
    font.setUnderline(underline_->isChecked());
    font.setStrikeOut(strike_->isChecked());
    preview_->setFont(font);
    QPalette palette = preview_->palette();
    palette.setColor(QPalette::WindowText, color_);
    preview_->setPalette(palette);
}

} // namespace karno::gui
