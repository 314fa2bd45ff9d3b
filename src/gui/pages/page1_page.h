#pragma once

#include "gui/pages/page_window.h"
#include "gui/widgets/field_binder.h"

class QCheckBox;
class QFrame;
class QLineEdit;

namespace karno
{
class Session;
}

namespace karno::gui
{

// `frmPage1`: the on-screen copy of FP-31 page 1, the taxpayer's
// identification, the return marks and questions A to G.
class Page1Page : public PageWindow
{
    Q_OBJECT

public:
    Page1Page(Session &session, QWidget *parent = nullptr);

    void showReturn() override;

    // Texts of the page built from the tax year.
    static QString formTitleFirstLine();
    static QString taxYearLine();
    static QString barcodeValue();
    static QString officeBuildingNote();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeading(QWidget *sheet);
    void buildIdentification(QWidget *sheet);
    void buildAddresses(QWidget *sheet);
    void buildReturnMarks(QWidget *sheet);
    void buildQuestions(QWidget *sheet);
    void attachConventions();
    void goToPage2();

    QLineEdit *textField(QWidget *parent, const char *name, int maxLength, const QRect &geometry, QString &value);
    QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, const QPoint &position);

    Session &m_session;
    FieldBinder m_binder;
    QFrame *m_questionsFrame = nullptr;
};

} // namespace karno::gui
