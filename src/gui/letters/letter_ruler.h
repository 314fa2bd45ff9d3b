#pragma once

#include <QWidget>

namespace karno::gui
{

// PicRuler: inch marks over the letter's text, as wide as the text box.
class LetterRuler : public QWidget
{
    Q_OBJECT

public:
    explicit LetterRuler(QWidget *parent = nullptr);
    // Where the text's first column is, in the ruler's pixels.
    void setTextLeft(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textLeft_ = 0;
};

} // namespace karno::gui
