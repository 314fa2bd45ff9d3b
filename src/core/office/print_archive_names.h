#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace karno
{

// Where the copies of printed jobs are kept: Printed/NAME/ beside the return,
// one PDF per job named "yyyy-MM-dd hh.mm page1 page2 ....pdf".

QString printArchiveFolder(const QString &returnPath);

// The job's file name without a folder; `pageTags` in printing order.
QString printArchiveFileName(const QDateTime &when, const QStringList &pageTags);

// The time of the newest archived job of the return; invalid when none.
QDateTime lastPrinted(const QString &returnPath);

} // namespace karno
