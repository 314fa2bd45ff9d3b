#pragma once

#include "gui/pages/page_window.h"
#include "gui/widgets/field_binder.h"

class QLabel;
class QLineEdit;

namespace karno
{
class Session;
}

namespace karno::gui
{

class TableView;

// `frmPage2`: the on-screen copy of FP-31 page 2, the computation of tax,
// the accounts outside the US, the designee, signature and paid preparer
// blocks.
class Page2Page : public PageWindow
{
    Q_OBJECT

public:
    Page2Page(Session &session, QWidget *parent = nullptr);

    void showReturn() override;

    TableView *grid() const { return m_grid; }

    static QString barcodeValue();
    static QString paymentInstructions();

    // "Get Preparer's Information": the preparer's own data into the paid
    // preparer's block.
    void getPreparersInformation();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    double buildHeading(QWidget *sheet);
    double buildAccountQuestions(QWidget *sheet, double top);
    double buildDesignee(QWidget *sheet, double top);
    double buildSignature(QWidget *sheet, double top);
    double buildPreparer(QWidget *sheet, double top);
    void attachConventions();
    void showIdentificationNumber();
    void goToSchedules();

    QLineEdit *textField(QWidget *sheet, const char *name, int maxLength, const QRect &geometry, QString &value);
    QLineEdit *maskedField(
        QWidget *sheet, const char *name, const QString &mask, const QRect &geometry, QString &value);

    Session &m_session;
    FieldBinder m_binder;
    TableView *m_grid = nullptr;
    QLabel *m_identificationNumber = nullptr;
};

} // namespace karno::gui
