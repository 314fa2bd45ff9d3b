#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace karno
{
class Settings;
}

namespace karno::gui
{

class FolderBrowser;
class OfficeCopiesBox;

// `frmDefaultDirectories`: the folders of this year's and last year's files,
// with the note against keeping data under the program's folder.
class DefaultDirectoriesDialog : public QDialog
{
    Q_OBJECT

public:
    DefaultDirectoriesDialog(Settings &settings, QWidget *parent = nullptr);

    void save();
    void cancel();
    // "Browse..." beside this year's folder (`thisYear`) or last year's.
    void browse(bool thisYear);

    FolderBrowser *browser() const { return m_browser; }
    OfficeCopiesBox *copiesBox() const { return m_copies; }
    static QString noteHtml();

private:
    void showValues();

    Settings &m_settings;
    QLineEdit *m_thisYear;
    QLineEdit *m_lastYear;
    QPushButton *m_thisYearBrowse;
    FolderBrowser *m_browser;
    OfficeCopiesBox *m_copies;
};

} // namespace karno::gui
