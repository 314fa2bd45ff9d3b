/*
 * Maps each LetterKind to its template suffix, default template name, caption prefix, file-dialog
 * filter and display name, and picks one kind's letter text or margins out of a Letters record.
 * Every mapping tests only for Preparer and gives the billing value in every other case.
 * inchesToTwips turns margins read from files into whole twips.
 */
#include "letter_kind.h"

#include <algorithm>
#include <cmath>

namespace karno
{

QString templateSuffix(LetterKind kind)
{
    return kind == LetterKind::Preparer ? QStringLiteral("ctp") : QStringLiteral("ctb");
}

QString defaultTemplateName(LetterKind kind)
{
    return kind == LetterKind::Preparer ? QStringLiteral("FORMLET1.ctp") : QStringLiteral("BILLLET1.ctb");
}

QString letterCaptionPrefix(LetterKind kind)
{
    return kind == LetterKind::Preparer ? QStringLiteral("Preparer Letter - ") : QStringLiteral("Billing Letter - ");
}

QString templateFileFilter(LetterKind kind)
{
    return kind == LetterKind::Preparer ? QStringLiteral("Template Files (*.ctp)")
                                        : QStringLiteral("Template Files (*.ctb)");
}

QString letterKindName(LetterKind kind)
{
    return kind == LetterKind::Preparer ? QStringLiteral("Preparer") : QStringLiteral("Billing");
}

// Only the exact lowercase "ctp" gives Preparer; "CTP", an empty suffix or any other text gives
// Billing.
LetterKind kindOfSuffix(const QString &suffix)
{
    return suffix == QLatin1String("ctp") ? LetterKind::Preparer : LetterKind::Billing;
}

// The result is a reference into `letters`, so assigning through it changes the stored letter, and
// it stays valid only as long as `letters` does.
QString &letterOf(Letters &letters, LetterKind kind)
{
    return kind == LetterKind::Preparer ? letters.PreparerLetter : letters.BillingLetter;
}

const QString &letterOf(const Letters &letters, LetterKind kind)
{
    return kind == LetterKind::Preparer ? letters.PreparerLetter : letters.BillingLetter;
}

// The four values are returned in left, right, top, bottom order, which is the field order of
// LetterMargins.
LetterMargins marginsOf(const Letters &letters, LetterKind kind)
{
    if (kind == LetterKind::Preparer)
        return { letters.PreparerLeftMargin, letters.PreparerRightMargin, letters.PreparerTopMargin,
            letters.PreparerBottomMargin };
    return { letters.BillingLeftMargin, letters.BillingRightMargin, letters.BillingTopMargin,
        letters.BillingBottomMargin };
}

// Writes the same four fields that marginsOf reads for the same kind, so storing a value and
// reading it back returns the same margins.
void setMargins(Letters &letters, LetterKind kind, const LetterMargins &margins)
{
    if (kind == LetterKind::Preparer) {
        letters.PreparerLeftMargin = margins.left;
        letters.PreparerRightMargin = margins.right;
        letters.PreparerTopMargin = margins.top;
        letters.PreparerBottomMargin = margins.bottom;
    } else {
        letters.BillingLeftMargin = margins.left;
        letters.BillingRightMargin = margins.right;
        letters.BillingTopMargin = margins.top;
        letters.BillingBottomMargin = margins.bottom;
    }
}

// Rounds to the nearest twip: 1.25 inches gives 1800, and 0.3333 inches gives 479.95, which
// becomes 480. NaN and infinities give 0. The ±1000-inch clamp limits the result to ±1,440,000
// twips, which always fits in an int.
int inchesToTwips(double inches)
{
    // Margins come from files: keep absurd values within what a page can hold.
    if (!std::isfinite(inches))
        return 0;
    return static_cast<int>(std::lround(std::clamp(inches, -1000.0, 1000.0) * 1440));
}

} // namespace karno
