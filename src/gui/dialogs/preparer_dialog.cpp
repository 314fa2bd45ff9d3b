/*
 * Edits the preparer part of Settings in place. Each field's signal writes straight into
 * m_settings.preparer, so other readers see the typing at once. Only save writes the settings
 * file, and cancel undoes edits by reloading from that file. showValues pushes the stored values
 * into the fields. An event filter keeps the rate field as the raw typed text while it has the
 * focus and as a dollar amount otherwise. The SSN and FEIN fields are hidden but are still loaded
 * and stored like the rest.
 */
#include "gui/dialogs/preparer_dialog.h"

#include "core/settings/settings.h"
#include "gui/dialogs/save_cancel_row.h"
#include "gui/shell/window_helpers.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/masked_field.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace karno::gui
{

namespace
{

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

QString PreparerDialog::formattedRate(const QString &typed)
{
    // "$#,##0.00;($#,##0.00)"; a text that is not a number shows as typed.
    bool ok = false;
    const double rate = typed.trimmed().toDouble(&ok);
    if (!ok)
        return typed;
    // A fixed US English locale supplies the comma grouping and the decimal point whatever the
    // system locale is; the sign is shown by the parentheses instead.
    const QString amount = QLocale(QLocale::English, QLocale::UnitedStates).toString(std::abs(rate), 'f', 2);
    return rate < 0 ? QStringLiteral("($") + amount + QLatin1Char(')') : QLatin1Char('$') + amount;
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the system buttons, so
// the dialog is left through Save or Cancel.
PreparerDialog::PreparerDialog(Settings &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmPreparer"));
    setWindowTitle(QStringLiteral("Preparer's Information"));
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);

    auto *grid = new QGridLayout(this);
    const QString setupLabels[]
        = { QStringLiteral("Preparer's Name:"), QStringLiteral("Company Name:"), QStringLiteral("Company Address:"),
              QStringLiteral("Company Address:  "), QStringLiteral("City, State and Zip:") };
    int row = 0;
    // The row number advances with i, so the five setup fields take rows 0 to 4 and the phone
    // starts at row 5.
    for (int i = 0; i < 5; ++i, ++row) {
        m_setup[i] = new QLineEdit(this);
        m_setup[i]->setObjectName(QStringLiteral("txtSetup(%1)").arg(i));
        m_setup[i]->setFont(bold);
        grid->addWidget(label(setupLabels[i], this), row, 0);
        grid->addWidget(m_setup[i], row, 1);
        attachField(m_setup[i], Rules::Text);
        // textEdited fires only on user edits, so setText in showValues does not write back into
        // the settings. The index i is captured by value for each field.
        connect(m_setup[i], &QLineEdit::textEdited, this,
            [this, i](const QString &text) { m_settings.preparer.txtSetup[i] = text; });
    }

    m_phone = maskedLineEdit("mskPreparerPhone", Mask::Phone, this);
    m_phone->setFont(bold);
    grid->addWidget(label(QStringLiteral("Phone:"), this), row, 0);
    grid->addWidget(m_phone, row++, 1);
    // The phone format hint takes its own row under the phone field, in the field column.
    grid->addWidget(new QLabel(QStringLiteral("(nnn) nnn-nnnn <-- Phone Number Format"), this), row++, 1);
    attachField(m_phone, Rules::Masked);

    m_ptin = new QLineEdit(this);
    m_ptin->setObjectName(QStringLiteral("txtPreparerPTIN"));
    m_ptin->setMaxLength(9);
    m_ptin->setFont(bold);
    grid->addWidget(label(QStringLiteral("FEIN, SSN or PTIN"), this), row, 0);
    grid->addWidget(m_ptin, row++, 1);
    attachField(m_ptin, Rules::Masked);

    m_rate = new QLineEdit(this);
    m_rate->setObjectName(QStringLiteral("mskHourlyRate"));
    m_rate->setFont(bold);
    grid->addWidget(label(QStringLiteral("Hourly Rate:"), this), row, 0);
    grid->addWidget(m_rate, row++, 1);
    attachField(m_rate, Rules::Text, 3);
    // The dialog filters the rate field's focus events to switch between raw and formatted text.
    m_rate->installEventFilter(this);

    m_ssn = maskedLineEdit("mskPreparerSSN", Mask::SSN, this);
    m_fein = maskedLineEdit("mskPreparerFEIN", Mask::FEIN, this);
    // The hidden fields have no grid cell but are still attached and bound, so their values travel
    // with the others.
    for (QLineEdit *hidden : { m_ssn, m_fein }) {
        hidden->hide();
        attachField(hidden, Rules::Masked);
    }

    // Masked fields store displayText, the text as shown with its mask characters. They listen to
    // textChanged, so filling them in showValues also stores that shown form.
    connect(m_phone, &QLineEdit::textChanged, this,
        [this]() { m_settings.preparer.mskPreparerPhone = m_phone->displayText(); });
    connect(m_ptin, &QLineEdit::textEdited, this,
        [this](const QString &text) { m_settings.preparer.txtPreparerPTIN = text; });
    connect(m_rate, &QLineEdit::textEdited, this,
        [this](const QString &text) { m_settings.preparer.mskHourlyRate = text; });
    connect(
        m_ssn, &QLineEdit::textChanged, this, [this]() { m_settings.preparer.mskPreparerSSN = m_ssn->displayText(); });
    connect(m_fein, &QLineEdit::textChanged, this,
        [this]() { m_settings.preparer.mskPreparerFEIN = m_fein->displayText(); });

    // The buttons go one row below row, and row is then stretched, so extra height falls between
    // the fields and the buttons.
    grid->addLayout(saveCancelRow(
                        this, [this]() { save(); }, [this]() { cancel(); }),
        row + 1, 0, 1, 2);
    grid->setRowStretch(row, 1);

    showValues();
    SizeAndCenterForm(this, 525, 450);
}

void PreparerDialog::showValues()
{
    const PreparerInfo &info = m_settings.preparer;
    for (int i = 0; i < 5; ++i)
        m_setup[i]->setText(info.txtSetup[i]);
    showMaskedValue(m_phone, info.mskPreparerPhone);
    m_ptin->setText(info.txtPreparerPTIN);
    // If showValues runs while the rate has the focus, the raw text is kept so the user's editing
    // form is not replaced by an amount.
    m_rate->setText(m_rate->hasFocus() ? info.mskHourlyRate : formattedRate(info.mskHourlyRate));
    showMaskedValue(m_ssn, info.mskPreparerSSN);
    showMaskedValue(m_fein, info.mskPreparerFEIN);
}

bool PreparerDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The rate shows as typed while edited, as an amount otherwise.
    if (watched == m_rate && event->type() == QEvent::FocusIn)
        m_rate->setText(m_settings.preparer.mskHourlyRate);
    else if (watched == m_rate && event->type() == QEvent::FocusOut)
        m_rate->setText(formattedRate(m_settings.preparer.mskHourlyRate));
    // The event always reaches the field afterwards; the filter only swaps the text.
    return QDialog::eventFilter(watched, event);
}

void PreparerDialog::openDialog()
{
    openPreparerInfo(m_settings.preparer, m_settings.file);
    // The fields are refreshed after the reload, so they show the values just read rather than
    // older ones.
    showValues();
    // The dialog is not modal. Raising and activating bring an already open dialog to the front.
    show();
    raise();
    activateWindow();
}

void PreparerDialog::save()
{
    // No fields are read here because their signals have already written every edit into
    // m_settings.preparer.
    savePreparerInfo(m_settings.preparer, m_settings.file);
    hide();
}

void PreparerDialog::cancel()
{
    hide();
    // Reloading from the file discards the edits already written into the settings, and showValues
    // then puts the fields back in line with the restored values.
    loadPreparerInfo(m_settings.preparer, m_settings.file);
    showValues();
}

} // namespace karno::gui
