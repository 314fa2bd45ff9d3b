#pragma once

#include <QDialog>

namespace karno::gui
{

// The about box `frmAbout`: title, version, the maker and its contact lines,
// the disclaimer, "OK" and "&System Info...".
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);

    // "Version 1.0.7" for the program's version 1.0.7.
    static QString versionText();

signals:
    void systemInfoRequested();
};

} // namespace karno::gui
