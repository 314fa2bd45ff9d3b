/*
 * Edits the default folders for this year's and last year's files, along with the office copies
 * box. Each folder field writes into m_settings.directories on every text change, so the settings
 * hold typed text before Save. Save stores the directories and the copies and hides the dialog;
 * Cancel hides it, calls cancelDefaultDirectories, then reloads the fields from the settings. One
 * FolderBrowser serves both Browse buttons. The this-year button's Tag property records which
 * field gets the chosen folder, and it goes back to NoTag after each choice or cancel.
 */
#include "gui/dialogs/default_directories_dialog.h"

#include "core/settings/settings.h"
#include "gui/dialogs/folder_browser.h"
#include "gui/dialogs/save_cancel_row.h"
#include "gui/office/office_copies_box.h"
#include "gui/widgets/field_conventions.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace karno::gui
{

namespace
{
// Tag value marking that the open browse is for this year's field; any other value means last
// year's.
const QString ThisYearTag = QStringLiteral("Y");
const QString NoTag = QStringLiteral(" ");
} // namespace

QString DefaultDirectoriesDialog::noteHtml()
{
    const QString note = QStringLiteral(
        "<b>NOTE:</b>  Keep your returns in folders of your own that you can find and back up, such as "
        "folders under your Documents folder.<br><br>"
        "<b>PLEASE READ:</b>  Do not keep returns in the folder the program is installed in, or in hidden "
        "folders (those whose names start with a dot): they are hard to find, and the program's folder may be "
        "replaced when the program is updated.  Use Browse to choose a folder for this year's returns and one "
        "for last year's.");
    // pre-wrap keeps the double spaces after the colons and sentences, which HTML would otherwise
    // collapse into one.
    return QStringLiteral("<p style=\"white-space: pre-wrap\">") + note + QStringLiteral("</p>");
}

DefaultDirectoriesDialog::DefaultDirectoriesDialog(Settings &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmDefaultDirectories"));
    setWindowTitle(QStringLiteral("Default Directories"));

    auto *heading
        = new QLabel(QStringLiteral("Specify Default Directories For District Personal Property Tax Files:"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(12);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto folderRow = [this](const char *labelName, const QString &caption, const char *fieldName,
                         const char *buttonName, QLineEdit *&field) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(labelName));
        field = new QLineEdit(this);
        field->setObjectName(QLatin1String(fieldName));
        attachField(field, FieldRule::Highlight | FieldRule::QuoteFilter);
        auto *browseButton = new QPushButton(QStringLiteral("Browse..."), this);
        browseButton->setObjectName(QLatin1String(buttonName));
        browseButton->setAutoDefault(false);
        return std::make_pair(label, browseButton);
    };
    auto [thisLabel, thisBrowse] = folderRow(
        "Label2", QStringLiteral("Location of This Year's Files:"), "txtThisYear", "cmdThisYear", m_thisYear);
    auto [lastLabel, lastBrowse] = folderRow(
        "Label3", QStringLiteral("Location of Last Years Files:"), "txtLastYear", "cmdLastYear", m_lastYear);
    m_thisYearBrowse = thisBrowse;
    // The tag starts as NoTag, so a folder chosen before any this-year browse goes to last year's
    // field.
    m_thisYearBrowse->setProperty("Tag", NoTag);
    // This also fires when showValues or the browser sets the text, writing that same value into
    // the settings.
    connect(m_thisYear, &QLineEdit::textChanged, this,
        [this](const QString &text) { m_settings.directories.txtThisYear = text; });
    connect(m_lastYear, &QLineEdit::textChanged, this,
        [this](const QString &text) { m_settings.directories.txtLastYear = text; });
    connect(thisBrowse, &QPushButton::clicked, this, [this]() { browse(true); });
    connect(lastBrowse, &QPushButton::clicked, this, [this]() { browse(false); });

    auto *note = new QTextEdit(this);
    note->setObjectName(QStringLiteral("RichTextBox1"));
    note->setReadOnly(true);
    note->setHtml(noteHtml());

    auto *grid = new QGridLayout(this);
    grid->addWidget(heading, 0, 0, 1, 3);
    grid->addWidget(thisLabel, 1, 0);
    grid->addWidget(m_thisYear, 1, 1);
    grid->addWidget(thisBrowse, 1, 2);
    grid->addWidget(lastLabel, 2, 0);
    grid->addWidget(m_lastYear, 2, 1);
    grid->addWidget(lastBrowse, 2, 2);
    grid->addWidget(note, 3, 0, 1, 3);
    m_copies = new OfficeCopiesBox(this);
    grid->addWidget(m_copies, 4, 0, 1, 3);
    grid->addLayout(saveCancelRow(
                        this, [this]() { save(); }, [this]() { cancel(); }),
        5, 0, 1, 3);
    // Never narrower than the heading: a fixed border cannot be widened by hand.
    setFixedSize(QSize(620, 450).expandedTo(minimumSizeHint()));

    m_browser = new FolderBrowser(this);
    connect(m_browser, &FolderBrowser::folderChosen, this, [this](const QString &folder) {
        // The tag decides the target: ThisYearTag sends the folder to this year's field, and
        // anything else sends it to last year's.
        QLineEdit *field = m_thisYearBrowse->property("Tag").toString() == ThisYearTag ? m_thisYear : m_lastYear;
        field->setText(folder);
        // Clearing the tag here lets the next last-year browse, which sets no tag, reach the right
        // field.
        m_thisYearBrowse->setProperty("Tag", NoTag);
    });
    // A cancelled browse clears the tag too, so a later last-year choice does not land in this
    // year's field.
    connect(m_browser, &FolderBrowser::cancelled, this, [this]() { m_thisYearBrowse->setProperty("Tag", NoTag); });

    // The fields are filled only after every widget exists and the browser handlers are connected.
    showValues();
}

void DefaultDirectoriesDialog::showValues()
{
    m_thisYear->setText(m_settings.directories.txtThisYear);
    m_lastYear->setText(m_settings.directories.txtLastYear);
    m_copies->load(m_settings.file);
}

void DefaultDirectoriesDialog::save()
{
    saveDefaultDirectories(m_settings.directories, m_settings.file);
    // The copies box saves to the same settings file as the directories.
    m_copies->save(m_settings.file);
    hide();
}

void DefaultDirectoriesDialog::cancel()
{
    // The dialog hides before the settings are cancelled; showValues then writes whatever
    // cancelDefaultDirectories left in the settings back into the fields.
    hide();
    cancelDefaultDirectories(m_settings.directories, m_settings.file);
    showValues();
}

void DefaultDirectoriesDialog::browse(bool thisYear)
{
    // Only this year's browse sets a tag; last year's relies on the tag already being NoTag.
    if (thisYear)
        m_thisYearBrowse->setProperty("Tag", ThisYearTag);
    QLineEdit *field = thisYear ? m_thisYear : m_lastYear;
    // The browser opens at the folder currently typed in the field it will fill.
    m_browser->showFolder(field->text());
    m_browser->show();
    m_browser->raise();
}

} // namespace karno::gui
