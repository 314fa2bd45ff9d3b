/*
 * Builds the main window's caption texts from the tax year. Each file caption ends in " (Changed)"
 * or " (Unchanged)", and readOnlyCaption relies on that " (" to find where the file name ends.
 */
#include "caption.h"

#include "core/document/return_document.h"

namespace karno
{

namespace
{
QString year()
{
    return QString::number(TaxYear);
}
} // namespace

QString captionPrefix()
{
    return QStringLiteral("KARNO - ") + year();
}

QString startingCaption()
{
    return year() + QStringLiteral(" D.C. Personal Property Tax Return");
}

QString startedCaption()
{
    return year() + QStringLiteral(" DC Personal Property Tax Return");
}

QString newReturnCaption()
{
    return captionPrefix() + QStringLiteral(" NEW -- NOT SAVED!");
}

QString emptiedCaption()
{
    return captionPrefix() + QStringLiteral(" EMPTY -- NOT SAVED!");
}

QString newChangedCaption()
{
    return captionPrefix() + QStringLiteral(" NEW -- NOT SAVED and HAS CHANGED");
}

QString fileCaption(const QString &path, bool changed)
{
    return captionPrefix() + QStringLiteral(" using ") + path
        + (changed ? QStringLiteral(" (Changed)") : QStringLiteral(" (Unchanged)"));
}

QString readOnlyCaption(const QString &caption, const QString &path)
{
    const QString file = captionPrefix() + QStringLiteral(" using ") + path;
    // With file caption "PREFIX using a.D19 (Changed)", the result is "PREFIX using a.D19
    // (Read-Only) (Changed)"; an empty path or another caption comes back untouched.
    if (path.isEmpty() || !caption.startsWith(file + QStringLiteral(" (")))
        return caption;
    return file + QStringLiteral(" (Read-Only)") + caption.mid(file.size());
}

} // namespace karno
