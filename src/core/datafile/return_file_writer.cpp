#include "return_file_writer.h"

#include "core/session/caption.h"
#include "core/session/session.h"
#include "data_layout.h"
#include "file_errors.h"
#include "file_settings.h"
#include "layout_writer.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace karno
{

namespace
{

const QString NotSaved = QStringLiteral("Because of this error, no data was saved.");

// The first value of the file at `path`, if it can be read.
bool readFirstValue(const QString &path, QString &value)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ValueLexer lexer(file.read(4096));
    return lexer.readString(value);
}

// The bytes are built in one buffer kept from one save to the next, so that
// a batch of hundreds of files does not allocate a large block for each. The
// copy returned shares it until the caller lets go.
QByteArray fileBytes(Session &session)
{
    thread_local QByteArray buffer;
    FileImage image;
    image.doc = &session.doc;
    image.comments = fileComments();
    image.version = fileVersion();
    image.saveDate = fileSaveDate();
    image.returnStatus = session.state.ReturnStatus;
    image.clockElapsed = std::max(session.doc.clock.ClockElapsed, session.doc.clock.ClockAccumulated);
    writeLayout(currentLayout(), image, buffer);
    return buffer;
}

WriteOutcome fail(Session &session, const QString &title, const QString &message)
{
    session.prompter.inform(title, message, MessageIcon::Critical);
    session.state.ChangeTrackingOn = true;
    return WriteOutcome::Failed;
}

} // namespace

QString fileComments()
{
    return QStringLiteral("KARNO District of Columbia personal property tax return FP-31, tax year ")
        + QString::number(TaxYear);
}

QString fileVersion()
{
    return QStringLiteral("Version ") + QStringLiteral(KARNO_VERSION);
}

QString fileSaveDate()
{
    return QDate::currentDate().toString(QStringLiteral("M/d/yyyy"));
}

WriteOutcome WriteReturnFile(Session &session, const QString &path)
{
    session.state.ChangeTrackingOn = false;

    QString firstValue;
    if (readFirstValue(path, firstValue) && firstValue == PriorYearHeader) {
        session.state.ChangeTrackingOn = true;
        return WriteOutcome::Refused;
    }

    const QByteArray bytes = fileBytes(session);

    // A save file would replace a read-only target: refuse it as the file
    // system would refuse writing into it.
    const QFileInfo target(path);
    QSaveFile file(path);
    if (target.isDir() || (target.exists() && !target.isWritable()) || !file.open(QIODevice::WriteOnly))
        return fail(session, QStringLiteral("File NOT Opened"),
            fileErrorMessage(
                QStringLiteral("The file could not be opened for output."), openForWritingError(path), NotSaved));

    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return fail(session, QStringLiteral("File Output Error"),
            fileErrorMessage(QStringLiteral("An error occurred while writing to the output file."),
                writingError(path, bytes.size()), NotSaved));
    }

    // The file takes the target's place only here; until then the previous
    // file is untouched, so the return stays marked unsaved if this fails.
    if (!file.commit())
        return fail(session, applicationTitle(),
            fileErrorMessage(QStringLiteral("An error occurred while closing the output file."),
                writingError(path, bytes.size()), QStringLiteral("Your data was NOT saved.")));

    session.setCaption(fileCaption(path, false));
    session.state.FormsChanged = false;
    session.state.ChangeTrackingOn = true;
    dialogDirectory(session, QStringLiteral("Set"), QStringLiteral("Save As"), path);
    return WriteOutcome::Written;
}

} // namespace karno
