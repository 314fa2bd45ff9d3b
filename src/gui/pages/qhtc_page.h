#pragma once

#include "gui/pages/page_window.h"

namespace karno
{
class Session;
struct ReturnDocument;
} // namespace karno

namespace karno::gui
{

class DocumentFields;

// `frmQHTC`: the on-screen QHTC-CERT with its identification block, the
// eight certification statements, the signature block and the form's
// instructions. Scrolls vertically.
class QhtcPage : public PageWindow
{
    Q_OBJECT

public:
    QhtcPage(Session &session, QWidget *parent = nullptr);

    void showReturn() override;

private:
    void buildHeader();
    void buildStatements();
    void buildSignatureBlock();
    void buildInstructions();
    // Runs a copy from page 1; a copied text that changed a field counts as
    // an edit, a choice button alone does not.
    void copyFromPage1(void (*copy)(ReturnDocument &));

    Session &m_session;
    DocumentFields *m_fields;
};

} // namespace karno::gui
