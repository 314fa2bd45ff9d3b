#pragma once

#include "gui/pages/page_window.h"

namespace karno
{
class Session;
}

namespace karno::gui
{

class DocumentFields;
class TableView;

// `frmExtension`: the on-screen FP-129A request with its worksheet, the
// identification block, the signature and paid preparer blocks and the
// instructions panel.
class ExtensionPage : public PageWindow
{
    Q_OBJECT

public:
    ExtensionPage(Session &session, QWidget *parent = nullptr);

    void showReturn() override;

    // The texts the page builds from the tax year.
    static QString worksheetLine1Label();
    static QString taxYearLine();
    static QString requestLine();
    static QString returnTypeHeading();
    static QString paymentInstructions();

private:
    void buildHeader();
    void buildWorksheet();
    void buildIdentification();
    void buildReturnTypeBoxes();
    void buildSignatureBlock();
    void buildPreparerBlock();
    void buildInstructions();

    Session &m_session;
    DocumentFields *m_fields;
    TableView *m_worksheet = nullptr;
};

} // namespace karno::gui
