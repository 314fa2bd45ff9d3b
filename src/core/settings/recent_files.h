#pragma once

#include "setting_names.h"

#include <QObject>
#include <QString>
#include <array>

namespace karno
{

class ProfileFile;

// The File menu's five recent-file entries (FILE1 the newest). An entry with
// an empty caption is hidden; the separator shows once any entry shows. The
// captions are the working copy of the list between updates.
class RecentFiles : public QObject
{
    Q_OBJECT

public:
    // Caption of entry i, 1 to 5 (empty when hidden or out of range).
    QString entry(int i) const;
    bool isShown(int i) const { return !entry(i).isEmpty(); }
    bool separatorShown() const;

    // Each non-empty "FILE" + i value becomes the caption of entry i; an empty
    // or missing one leaves the entry as it is.
    void load(const ProfileFile &file);

    // Puts `path` at the top: an entry equal to it (letter case counts) moves
    // up and the entries below it stay; otherwise every entry moves down and
    // the fifth drops out. Written to the file, then the captions are read
    // back from it.
    void update(const QString &path, const ProfileFile &file);

signals:
    void changed();

private:
    std::array<QString, RecentFileCount> m_captions;
};

} // namespace karno
