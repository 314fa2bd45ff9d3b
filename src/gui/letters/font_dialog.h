#pragma once

#include <QDialog>
#include <QTextCharFormat>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace karno::gui
{

// "Font": face, size, styles and colour for the editor's selection. The
// preview shows the choice; Accept gives it as a character format.
class FontDialog : public QDialog
{
    Q_OBJECT

public:
    FontDialog(const QTextCharFormat &selection, QWidget *parent = nullptr);

    // The preview's font name, size, styles and text colour.
    QTextCharFormat chosenFormat() const;

    // The swatch's colour (the colour dialog's answer).
    void setColor(const QColor &color);

private:
    void updatePreview();
    void sizeTyped(const QString &text);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QListWidget *m_faces;
    QLineEdit *m_sizeText;
    QListWidget *m_sizes;
    QCheckBox *m_bold;
    QCheckBox *m_italic;
    QCheckBox *m_underline;
    QCheckBox *m_strike;
    QLabel *m_swatch;
    QLabel *m_preview;
    QColor m_color;
};

} // namespace karno::gui
