#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace karno::gui
{

// The start-up window: a picture, the title, a status line, a closing line
// and a vertical progress bar.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SplashWindow(QWidget *parent = nullptr);

    void setTitle(const QString &text); // Label2
    void setStatus(const QString &text); // Label1
    void setBottom(const QString &text); // Label3
    void setProgress(int value); // ProgressBar1, 0 to 100
    void addProgress(int step);
    int progress() const;

private:
    QLabel *m_title;
    QLabel *m_status;
    QLabel *m_bottom;
    QProgressBar *m_progress;
};

} // namespace karno::gui
