#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace karno
{

// The end of a batch print: its first line as a heading and the list of
// clients printed and skipped in a scrolling box, so that the window fits
// the screen for 3 clients or 300.
class BatchSummaryDialog : public QDialog
{
    Q_OBJECT

public:
    BatchSummaryDialog(const QString &title, const QString &summary, QWidget *parent = nullptr);

    QString heading() const;
    QString listText() const;

private:
    QLabel *m_heading;
    QPlainTextEdit *m_list;
};

} // namespace karno
