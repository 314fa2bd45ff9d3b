#pragma once

#include <QDialog>
#include <array>

class QLineEdit;

namespace karno
{
class Settings;
}

namespace karno::gui
{

// The preparer's information `frmPreparer`. Its fields edit the preparer's
// values of the settings as they are typed (the clock and the letters read
// them live); only Save writes the settings file.
class PreparerDialog : public QDialog
{
    Q_OBJECT

public:
    PreparerDialog(Settings &settings, QWidget *parent = nullptr);

    // Opening: the keys read again, the PTIN filled from the FEIN or the SSN
    // when empty, the dialog shown (not modal).
    void openDialog();
    void save();
    void cancel();

    // The rate as shown while its field does not have the focus.
    static QString formattedRate(const QString &typed);

private:
    void showValues();
    bool eventFilter(QObject *watched, QEvent *event) override;

    Settings &m_settings;
    std::array<QLineEdit *, 5> m_setup {};
    QLineEdit *m_phone;
    QLineEdit *m_ptin;
    QLineEdit *m_rate;
    QLineEdit *m_ssn;
    QLineEdit *m_fein;
};

} // namespace karno::gui
