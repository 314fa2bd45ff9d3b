#include "gui/pages/entry_pages.h"
#include "gui/schedules/schedules_page.h"
#include "gui/table/table_view.h"
#include "gui/widgets/accessible_names.h"
#include "shell_fixture.h"

#include <QAccessible>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

bool isEntryRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

struct Walk {
    int controls = 0;
    QStringList unnamed;
    QHash<QString, QString> names; // object name -> accessible name
};

// The entry controls under `face` as a screen reader reaches them; the cells
// of a grid are not entered.
void walk(QAccessibleInterface *face, Walk &result)
{
    if (!face)
        return;
    if (isEntryRole(face->role())) {
        ++result.controls;
        const QString name = face->text(QAccessible::Name).trimmed();
        const QString object = face->object() ? face->object()->objectName() : QString();
        if (name.isEmpty())
            result.unnamed.append(
                object.isEmpty() ? QString::fromLatin1(face->object()->metaObject()->className()) : object);
        if (!object.isEmpty())
            result.names.insert(object, name);
        if (face->role() == QAccessible::Table || face->role() == QAccessible::List
            || face->role() == QAccessible::Tree)
            return;
    }
    for (int i = 0; i < face->childCount(); ++i)
        walk(face->child(i), result);
}

Walk walkWidget(QWidget *widget)
{
    Walk result;
    walk(QAccessible::queryAccessibleInterface(widget), result);
    return result;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void everyPageNamesEveryEntryControl();
    void fieldsReadTheirLabels_data();
    void fieldsReadTheirLabels();
    void scheduleGridsReadTheLocationShown();
};

void TestAccessibleNames::everyPageNamesEveryEntryControl()
{
    ShellFixture shell;
    QList<gui::PageWindow *> pages = shell.window->pages().tabPages;
    pages.append(shell.window->pages().location);
    QCOMPARE(pages.size(), 8);
    for (gui::PageWindow *page : pages) {
        const Walk result = walkWidget(page);
        qInfo("%s: %d entry controls, %d named", qPrintable(page->objectName()), result.controls,
            result.controls - int(result.unnamed.size()));
        QVERIFY2(result.controls > 0, qPrintable(page->objectName()));
        QVERIFY2(result.unnamed.isEmpty(),
            qPrintable(page->objectName() + QStringLiteral(" unnamed: ") + result.unnamed.join(QStringLiteral(", "))));
    }
    // The rest of the window: the panel above the pages, the location's
    // companion windows.
    const Walk whole = walkWidget(shell.window.get());
    qInfo("main window: %d entry controls, %d named", whole.controls, whole.controls - int(whole.unnamed.size()));
    QVERIFY2(whole.unnamed.isEmpty(), qPrintable(whole.unnamed.join(QStringLiteral(", "))));
}

void TestAccessibleNames::fieldsReadTheirLabels_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    auto row = [](const char *page, const char *field, const char *name) {
        QTest::addRow("%s/%s", page, field)
            << QString::fromLatin1(page) << QString::fromLatin1(field) << QString::fromLatin1(name);
    };
    row("frmPage1", "TaxpayerIDNo", "Taxpayer Identification Code");
    row("frmPage1", "txtName", "Business Name");
    row("frmPage1", "txtMailingAddress2", "Mailing Address (continued)");
    row("frmPage1", "txtZipCode1plus4", "Mailing ZIP + 4");
    row("frmPage1", "txtKindofBusiness", "A. Kind of business or profession");
    row("frmPage1", "chkBoxDYes", "Question D, lessee or lessor: Yes");
    row("frmPage1", "chkBoxGNo", "Question G, other companies at your address: No");
    row("frmPage1", "chkFinalReturn", "Final Return");
    row("frmPage2", "txtFirmName", "Firm Name");
    row("frmPage2", "txtTaxPayerName", "Taxpayer Name");
    row("frmPage2", "rdoOutSideUSNo", "Refund to an account outside the US: No");
    row("frmExtension", "txtBusinessCity", "City");
    row("frmExtension", "txtPrincipalDCBusinessAddress", "Mailing Address");
    row("frmNoteGeneral", "mskDateReturnFiled", "Date return filed");
    row("frmD3D4", "mskTaxYearBeginning", "Tax Return Year Beginning");
    row("frmQHTC", "txtDHTCFirstYearCertified", "First Year Certified as a QHTC");
    row("frmLocation", "TxtLocationNo", "Location Number");
    row("frmPage2", "grdComputationOfPPT", "Computation of Personal Property Tax");
}

void TestAccessibleNames::fieldsReadTheirLabels()
{
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(QString, name);
    ShellFixture shell;
    const Walk result = walkWidget(shell.page(qPrintable(page)));
    QVERIFY2(result.names.contains(field), qPrintable(field));
    QCOMPARE(result.names.value(field), name);
}

void TestAccessibleNames::scheduleGridsReadTheLocationShown()
{
    ShellFixture shell;
    auto *schedules = qobject_cast<gui::SchedulesPage *>(shell.page("frmSchedules"));
    QVERIFY(schedules);
    auto *scheduleA = schedules->findChild<gui::TableView *>(QStringLiteral("grdScheduleA"));
    auto *scheduleC = schedules->findChild<gui::TableView *>(QStringLiteral("grdScheduleC"));
    QVERIFY(scheduleA && scheduleC);
    QCOMPARE(gui::accessibleNameOf(scheduleA), QStringLiteral("Schedule A, location 1"));

    shell.session.state.CurrentLocation = 3;
    schedules->showCurrentLocation();
    QCOMPARE(gui::accessibleNameOf(scheduleA), QStringLiteral("Schedule A, location 3"));
    QCOMPARE(gui::accessibleNameOf(scheduleC), QStringLiteral("Schedule C, location 3"));
}

QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
