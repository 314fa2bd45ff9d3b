/*
 * Carries out the session's prompts with Qt: questions and notices in message boxes, file and
 * folder choices in file dialogs, and the busy cursor. Each prompt first records the focus in a
 * FocusReturn, parents its window to the window that had the focus (or to the prompter's own
 * parent), and puts the focus back once its window closes. Message boxes also keep keys typed
 * while they are open through TypeAhead, hand the keyboard to the window behind as they hide, and
 * are widened so their whole title fits. The session's icon, button and answer kinds are mapped to
 * QMessageBox ones by three small switches.
 */
#include "gui/shell/qt_prompter.h"

#include "gui/shell/focus_return.h"
#include "gui/shell/type_ahead.h"
#include "gui/shell/x11_key_hold.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace karno::gui
{

namespace
{

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The default answer maps to its button; Ok and any value not listed give Ok.
QMessageBox::StandardButton boxButton(Answer answer)
{
    switch (answer) {
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Ok, like any value not listed, gives a lone Ok button.
QMessageBox::StandardButtons boxButtons(ButtonSet set)
{
    switch (set) {
    case ButtonSet::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case ButtonSet::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case ButtonSet::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case ButtonSet::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// The extension a filter proposes ("D19" for "*.D19").
QString defaultSuffix(const QString &filter)
{
    // Static, so the pattern is compiled once. With several patterns the first match gives the
    // suffix; with none, captured(1) is empty and so is the default suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

// Room the window manager takes beside a caption: the window icon and the
// caption buttons.
constexpr int CaptionFrameWidth = 140;

// A message box is as wide as its text, and the window manager cuts a longer
// caption short; the box is widened to show its whole title.
void widenForTitle(QMessageBox &box)
{
    // The title is measured in the application font made bold.
    QFont captionFont = QApplication::font();
    captionFont.setBold(true);
    const int wanted = QFontMetrics(captionFont).horizontalAdvance(box.windowTitle()) + CaptionFrameWidth;
    // A spacer as wide as the title plus the frame is added in a new row spanning all columns;
    // with a Minimum width policy the grid cannot shrink below it. A box whose layout is not a
    // grid is left as it is.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
            grid->columnCount());
}

// A message box that hands the keyboard to the window behind it as it closes,
// so that no key typed straight after the answer falls between the two.
class MessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    void setVisible(bool visible) override
    {
        // Only hiding a box that is shown and has a parent passes the keyboard, and it does so
        // while the box is still shown, before the base class hides it.
        if (!visible && isVisible() && parentWidget())
            passX11Focus(windowHandle(), parentWidget()->window()->windowHandle());
        QMessageBox::setVisible(visible);
    }
};

// Shows the box until it is answered, then puts the focus back at `place`.
// Keys typed meanwhile are not lost: see TypeAhead.
int answerBox(QMessageBox &box, const FocusReturn &place)
{
    // The TypeAhead lives until the function returns, so it covers the whole time the box is open
    // as well as the focus restore after it.
    const TypeAhead typeAhead(&box);
    const int chosen = box.exec();
    place.restore();
    FocusReturn::retire(&box);
    return chosen;
}

} // namespace

QWidget *QtPrompter::parentFor(const FocusReturn &place) const
{
    // The parent is the window that had the focus when the prompt began; if there was none, it is
    // the prompter's own parent.
    return place.window() ? place.window() : m_parent.data();
}

Answer QtPrompter::ask(const Question &question)
{
    // Made before the box, so it records where the focus was before the box takes it.
    const FocusReturn place;
    auto *box = new MessageBox(
        boxIcon(question.icon), question.title, question.text, boxButtons(question.buttons), parentFor(place));
    box->setDefaultButton(boxButton(question.defaultAnswer));
    // A custom caption replaces a button's text only when the set has that button and the caption
    // is not empty.
    if (QAbstractButton *yes = box->button(QMessageBox::Yes); yes && !question.yesCaption.isEmpty())
        yes->setText(question.yesCaption);
    if (QAbstractButton *no = box->button(QMessageBox::No); no && !question.noCaption.isEmpty())
        no->setText(question.noCaption);
    widenForTitle(*box);
    const int chosen = answerBox(*box, place);
    // Example: Escape on a YesNo box gives No, on an Ok box Ok, and on a YesNoCancel or OkCancel
    // box Cancel. Pressing a Cancel button takes the same path.
    switch (chosen) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        // Escape or the close box: the box's cancel choice.
        return question.buttons == ButtonSet::YesNo ? Answer::No
            : question.buttons == ButtonSet::Ok     ? Answer::Ok
                                                    : Answer::Cancel;
    }
}

void QtPrompter::inform(const QString &title, const QString &text, MessageIcon icon)
{
    const FocusReturn place;
    // The only possible answer is Ok, so nothing is returned.
    auto *box = new MessageBox(boxIcon(icon), title, text, QMessageBox::Ok, parentFor(place));
    widenForTitle(*box);
    answerBox(*box, place);
}

// Turns a pipe-separated list of description and pattern pairs into Qt's filter form. Example:
// "Returns|*.D19|All|*.*" gives "Returns (*.D19);;All (*.*)". A final part without its pair is
// dropped, and a filter with no pair at all is used unchanged.
QString QtPrompter::dialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append(parts.at(i).trimmed() + QStringLiteral(" (") + parts.at(i + 1).trimmed() + QLatin1Char(')'));
    return entries.isEmpty() ? filter : entries.join(QStringLiteral(";;"));
}

QString QtPrompter::chooseOpenFile(const QString &title, const QString &folder, const QString &filter)
{
    const FocusReturn place;
    QFileDialog dialog(parentFor(place), title, folder, dialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The suffix is taken from the raw filter, which holds the same patterns as the converted one.
    dialog.setDefaultSuffix(defaultSuffix(filter));
    const int result = dialog.exec();
    place.restore();
    // value(0) gives an empty string if nothing is selected, and a cancelled dialog also gives an
    // empty string.
    return result == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString QtPrompter::chooseSaveFile(const QString &title, const QString &proposedPath, const QString &filter)
{
    const FocusReturn place;
    // proposedPath is where the dialog starts and may name a file.
    QFileDialog dialog(parentFor(place), title, proposedPath, dialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The default suffix is added to a typed name that has no suffix of its own.
    dialog.setDefaultSuffix(defaultSuffix(filter));
    const int result = dialog.exec();
    place.restore();
    return result == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString QtPrompter::chooseFolder(const QString &title, const QString &folder)
{
    const FocusReturn place;
    QFileDialog dialog(parentFor(place), title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    // Only folders are listed, and the chosen folder is the result.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const int result = dialog.exec();
    place.restore();
    return result == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// Override cursors stack in QApplication, so each setBusy(true) needs its own setBusy(false).
void QtPrompter::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace karno::gui
