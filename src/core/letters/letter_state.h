#pragma once

#include <QString>

namespace karno
{

// What the letter editor keeps beside the return's two letters and margins:
// where each letter's template came from, which letter it works on, the
// snapshot its edits are dropped back to, and its view flags.
struct LetterState {
    QString PreparerDirectory;
    QString BillingDirectory;
    QString PreparerFileName;
    QString BillingFileName;
    QString TemplateFileSuffix = QStringLiteral("ctp");
    QString PreparerCaptionPrefix = QStringLiteral("Preparer Letter - ");
    QString BillingCaptionPrefix = QStringLiteral("Billing Letter - ");
    QString CancelLetter;
    QString CancelDirectory;
    QString CancelFileName;
    bool editchanged = false;
    bool resolved = false;
    bool BatchMode = false;
    // The template's source while the resolved view is shown.
    QString TemplateBeforeView;
    // The whole plain text as it was before the last Cut or Paste.
    QString UndoSnapshot;
};

} // namespace karno
