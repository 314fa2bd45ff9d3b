#pragma once

#include "core/document/return_document.h"

#include <QString>

namespace karno
{

// The two client letters: the preparer's cover letter and the billing letter.
enum class LetterKind { Preparer, Billing };

// The four margins of a letter, in inches.
struct LetterMargins {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    bool operator==(const LetterMargins &) const = default;
};

QString templateSuffix(LetterKind kind); // "ctp", "ctb"
QString defaultTemplateName(LetterKind kind); // "FORMLET1.ctp", "BILLLET1.ctb"
QString letterCaptionPrefix(LetterKind kind); // "Preparer Letter - ", "Billing Letter - "
QString templateFileFilter(LetterKind kind); // the file dialogs' filter
QString letterKindName(LetterKind kind); // "Preparer", "Billing"

// "ctp" means the preparer's letter; anything else the billing letter.
LetterKind kindOfSuffix(const QString &suffix);

QString &letterOf(Letters &letters, LetterKind kind);
const QString &letterOf(const Letters &letters, LetterKind kind);
LetterMargins marginsOf(const Letters &letters, LetterKind kind);
void setMargins(Letters &letters, LetterKind kind, const LetterMargins &margins);

// A margin in inches as whole twips (1/1440 inch), rounded to the nearest.
int inchesToTwips(double inches);

} // namespace karno
