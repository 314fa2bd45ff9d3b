/*
 * A modal font picker seeded from a character format: a family list sorted ignoring case, a size
 * box paired with a list of 5 to 72 points, four style boxes, a colour swatch that opens the
 * colour dialog when clicked, and a preview label. Each change of face, listed size, style or
 * colour runs updatePreview, which builds the format through chosenFormat and draws the preview
 * from it. The preview and the format the caller reads therefore come from the same code. The size
 * list and the size box follow each other: picking from the list fills the box, and typing a
 * listed size selects it.
 */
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

// Makes a check box with the given caption and object name, ticked to match the selection's state.
QCheckBox *styleBox(const QString &caption, const char *name, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

// Exact, case-sensitive match; the first hit becomes current and is scrolled into view. With no
// hit the list's current item stays as it was.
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
    m_faces = new QListWidget(this);
    m_faces->setObjectName(QStringLiteral("List1"));
    // Sorted ignoring case, so upper- and lower-case family names sit together.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    m_faces->addItems(families);
    m_sizeText = new QLineEdit(this);
    m_sizeText->setObjectName(QStringLiteral("Text1"));
    m_sizes = new QListWidget(this);
    m_sizes->setObjectName(QStringLiteral("List2"));
    // Whole sizes only, 68 entries from 5 to 72.
    for (int size = 5; size <= 72; ++size)
        m_sizes->addItem(QString::number(size));

    auto *appearance = new QGroupBox(QStringLiteral("Appearance"), this);
    // A weight above Medium counts as bold, so DemiBold ticks the box and Medium does not;
    // showSelectionFormat in the letter editor uses the same test.
    m_bold = styleBox(QStringLiteral("Bold"), "chkBold", selection.fontWeight() > QFont::Medium, appearance);
    m_italic = styleBox(QStringLiteral("Italic"), "chkItalic", selection.fontItalic(), appearance);
    m_underline = styleBox(QStringLiteral("Underline"), "chkUnderline", selection.fontUnderline(), appearance);
    m_strike = styleBox(QStringLiteral("Strikethru"), "chkStrikethru", selection.fontStrikeOut(), appearance);
    auto *styles = new QVBoxLayout(appearance);
    // Each style box redraws the preview when toggled.
    for (QCheckBox *box : { m_bold, m_italic, m_underline, m_strike }) {
        styles->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &FontDialog::updatePreview);
    }

    auto *colorFrame = new QGroupBox(QStringLiteral("Color"), this);
    m_swatch = new QLabel(colorFrame);
    m_swatch->setObjectName(QStringLiteral("Label3"));
    m_swatch->setMinimumSize(48, 24);
    m_swatch->setAutoFillBackground(true);
    // The filter sends the swatch's mouse events to eventFilter, which is how a click on the label
    // opens the colour dialog.
    m_swatch->installEventFilter(this);
    (new QVBoxLayout(colorFrame))->addWidget(m_swatch);

    m_preview = new QLabel(QStringLiteral("Sample Text"), this);
    m_preview->setObjectName(QStringLiteral("Label4"));
    m_preview->setMinimumSize(200, 80);
    m_preview->setAlignment(Qt::AlignCenter);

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
    grid->addWidget(m_faces, 1, 0, 3, 1);
    grid->addWidget(m_sizeText, 1, 1);
    grid->addWidget(m_sizes, 2, 1, 2, 1);
    grid->addWidget(appearance, 1, 2, 2, 1);
    grid->addWidget(colorFrame, 3, 2);
    grid->addWidget(m_preview, 4, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 2);
    // The dialog is fixed at the layout's preferred size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The first family the format names is used; a format naming none falls back to the family of
    // its font.
    const QStringList selectionFamilies = selection.fontFamilies().toStringList();
    selectText(m_faces, selectionFamilies.isEmpty() ? font.family() : selectionFamilies.first());
    // The size is rounded to whole points and falls back to 12 when the font has none. For
    // example, 10.5 rounds away from zero to 11, so the box shows "11" and the list selects "11".
    const int points = static_cast<int>(std::lround(font.pointSizeF() > 0 ? font.pointSizeF() : 12));
    m_sizeText->setText(QString::number(points));
    selectText(m_sizes, QString::number(points));
    // With no foreground set in the selection, the colour starts as black.
    m_color = selection.hasProperty(QTextFormat::ForegroundBrush) ? selection.foreground().color() : QColor(Qt::black);

    // These connections are made only after the face and size are seeded, so seeding does not
    // redraw the preview; setColor below draws it once with everything in place.
    connect(m_faces, &QListWidget::currentTextChanged, this, &FontDialog::updatePreview);
    // The text check keeps the box from being rewritten with what it already holds. setText does
    // not emit textEdited, so filling the box does not call sizeTyped back.
    connect(m_sizes, &QListWidget::currentTextChanged, this, [this](const QString &text) {
        if (!text.isEmpty() && m_sizeText->text() != text)
            m_sizeText->setText(text);
        updatePreview();
    });
    // textEdited fires only for the user's typing, not for setText.
    connect(m_sizeText, &QLineEdit::textEdited, this, &FontDialog::sizeTyped);
    setColor(m_color);
}

// Trimmed before the lookup: typing " 14 " selects "14" in the list, and the list's handler then
// rewrites the box as "14". A size that is not listed leaves the list as it is, but chosenFormat
// still reads it from the box.
void FontDialog::sizeTyped(const QString &text)
{
    // A typed size that is in the list selects it and sizes the preview.
    if (!m_sizes->findItems(text.trimmed(), Qt::MatchExactly).isEmpty())
        selectText(m_sizes, text.trimmed());
}

void FontDialog::setColor(const QColor &color)
{
    // Stored first, because updatePreview reads m_color.
    m_color = color;
    QPalette swatch = m_swatch->palette();
    swatch.setColor(QPalette::Window, color);
    m_swatch->setPalette(swatch);
    updatePreview();
}

bool FontDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Release rather than press opens the dialog. Cancelling gives an invalid colour and keeps the
    // old one; the release is consumed either way.
    if (watched == m_swatch && event->type() == QEvent::MouseButtonRelease) {
        const QColor chosen = QColorDialog::getColor(m_color, this);
        if (chosen.isValid())
            setColor(chosen);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QTextCharFormat FontDialog::chosenFormat() const
{
    QTextCharFormat format;
    // With no current face the format names no family.
    if (m_faces->currentItem())
        format.setFontFamilies(QStringList { m_faces->currentItem()->text() });
    bool ok = false;
    // The size comes from the text box, not the list. It is set only if the text parses, is above
    // 0 and is at most 1638; otherwise the format carries no size at all.
    const double size = m_sizeText->text().trimmed().toDouble(&ok);
    if (ok && size > 0 && size <= 1638)
        format.setFontPointSize(size);
    // Weight, italic, underline, strike-out and colour are always set, so an unticked box actively
    // clears that style rather than leaving it unchanged.
    format.setFontWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(m_italic->isChecked());
    format.setFontUnderline(m_underline->isChecked());
    format.setFontStrikeOut(m_strike->isChecked());
    format.setForeground(m_color);
    return format;
}

void FontDialog::updatePreview()
{
    const QTextCharFormat format = chosenFormat();
    // Starts from the label's own font, so a family or size the format leaves unset keeps the
    // label's.
    QFont font = m_preview->font();
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        font.setFamilies(families);
    // fontPointSize answers 0 when no size is set, and the preview then keeps its current size.
    if (format.fontPointSize() > 0)
        font.setPointSizeF(format.fontPointSize());
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strike->isChecked());
    m_preview->setFont(font);
    QPalette palette = m_preview->palette();
    // WindowText is the role a QLabel draws its text in.
    palette.setColor(QPalette::WindowText, m_color);
    m_preview->setPalette(palette);
}

} // namespace karno::gui
