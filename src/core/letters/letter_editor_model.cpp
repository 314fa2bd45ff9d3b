/*
 * Backs the editor for a return's two letters, preparer and billing: it moves each letter's RTF
 * and margins between the session's document, template files and a QTextDocument, and tracks
 * whether the editor's text holds unsaved edits. Commands run under BatchModeOn so that the text
 * changes they make themselves are not counted as edits; only other changes set editchanged and
 * mark the return changed. A resolved view shows the text with merge values filled in while the
 * template source is kept in TemplateBeforeView, and the commands that load, save or leave a
 * letter drop or restore that view first.
 */
#include "letter_editor_model.h"

#include "core/session/caption.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "letter_paths.h"
#include "merge_fields.h"
#include "rtf_reader.h"
#include "rtf_writer.h"
#include "template_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCursor>

namespace karno
{

namespace
{

// Sets BatchMode for the life of a command and puts it back after.
class BatchModeOn
{
public:
    explicit BatchModeOn(LetterState &state)
        : m_state(state)
        , was_(state.BatchMode)
    {
        m_state.BatchMode = true;
    }
    // The earlier value is put back rather than false, so nested commands, such as saveAs inside
    // exit, leave BatchMode on until the outermost one ends.
    ~BatchModeOn() { m_state.BatchMode = was_; }

private:
    LetterState &m_state;
    bool was_;
};

QString joinPath(const QString &directory, const QString &name)
{
    // An empty directory leaves the name as a relative path.
    if (directory.isEmpty())
        return name;
    return QDir::fromNativeSeparators(directory) + QLatin1Char('/') + name;
}

} // namespace

LetterEditorModel::LetterEditorModel(Session &openSession, QObject *parent)
    : QObject(parent)
    , session(openSession)
    , programFolder(programDataFolder())
    , templateFolder(userTemplateFolder())
{
    // Lines wrap to the printed line's width, as on paper.
    text.setDocumentMargin(0);
    text.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    // Every change to the text reaches textChanged, including those made by commands, which it
    // tells apart by BatchMode.
    connect(&text, &QTextDocument::contentsChanged, this, &LetterEditorModel::textChanged);
}

QString &LetterEditorModel::directory(LetterKind kind)
{
    return kind == LetterKind::Preparer ? state.PreparerDirectory : state.BillingDirectory;
}

QString &LetterEditorModel::fileName(LetterKind kind)
{
    return kind == LetterKind::Preparer ? state.PreparerFileName : state.BillingFileName;
}

QString LetterEditorModel::captionPrefix(LetterKind kind) const
{
    return kind == LetterKind::Preparer ? state.PreparerCaptionPrefix : state.BillingCaptionPrefix;
}

LetterMargins LetterEditorModel::margins() const
{
    return marginsOf(session.doc.letters, kind());
}

void LetterEditorModel::textChanged()
{
    // Changes made while a command runs are the command's own, not the user's edits.
    if (state.BatchMode)
        return;
    state.editchanged = true;
    session.MarkReturnChanged();
}

QString LetterEditorModel::LoadLetter(const QString &path)
{
    return adoptTemplate(path, readTemplateFile(path));
}

// A batch run gives every return it imports or prints the same default
// letters: their files are read once per run. Outside a run they are read
// each time, so a run starts from the files as they are then.
TemplateFileContent LetterEditorModel::defaultTemplate(const QString &path)
{
    // Clearing here means a later run never reuses files read during an earlier one.
    if (!session.state.BatchRun) {
        m_batchTemplates.clear();
        return readTemplateFile(path);
    }
    auto found = m_batchTemplates.find(path);
    if (found == m_batchTemplates.end())
        found = m_batchTemplates.insert(path, readTemplateFile(path));
    return *found;
}

QString LetterEditorModel::adoptTemplate(const QString &path, const TemplateFileContent &content)
{
    LetterMargins margins = marginsOf(session.doc.letters, kind());
    // Only the first content.marginsRead values are taken, in the order left, right, top, bottom:
    // with marginsRead 2 the left and right margins come from the file, and top and bottom keep
    // the letter's current ones.
    float *read[] = { &margins.left, &margins.right, &margins.top, &margins.bottom };
    const float values[] = { content.margins.left, content.margins.right, content.margins.top, content.margins.bottom };
    for (int i = 0; i < content.marginsRead; ++i)
        *read[i] = values[i];
    setMargins(session.doc.letters, kind(), margins);

    QString letter;
    // On a read error the margins read so far are still set, the user is told, and the letter
    // returned is empty; loadIntoEditor puts the margins back in that case.
    if (content.error.step == TemplateFileError::Step::None)
        letter = content.letter;
    else
        session.prompter.inform(
            templateErrorTitle(content.error.step), templateErrorMessage(path, content.error), MessageIcon::Critical);

    state.editchanged = false;
    ApplyLetterLayout();
    return letter;
}

bool LetterEditorModel::WriteLetter(const QString &path)
{
    if (!writeTemplateFile(path, margins(), templateRtf())) {
        session.prompter.inform(applicationTitle(), QStringLiteral("Error Saving Letter"), MessageIcon::None);
        return false;
    }
    state.editchanged = false;
    return true;
}

int LetterEditorModel::lineWidthTwips() const
{
    const LetterMargins m = margins();
    return pageWidthTwips - inchesToTwips(m.right) - inchesToTwips(m.left);
}

void LetterEditorModel::ApplyLetterLayout()
{
    if (layoutChanged)
        layoutChanged();
}

QString LetterEditorModel::textRtf() const
{
    return writeRtf(text);
}

QString LetterEditorModel::templateRtf() const
{
    // In the resolved view the text holds filled-in values, so the template is the source kept
    // before the view was entered.
    return state.resolved ? state.TemplateBeforeView : textRtf();
}

void LetterEditorModel::dropView()
{
    if (state.resolved)
        leaveView(false);
}

void LetterEditorModel::putIntoText(const QString &rtf)
{
    BatchModeOn batch(state);
    readRtf(rtf, text);
    // Recorded after reading, so the revision is the one the read produced.
    m_lastPut = { rtf, text.revision() };
}

// In a batch each return puts the same default letter into the text; reading
// it again is skipped while the text still holds exactly what it was given.
void LetterEditorModel::putDefaultLetter(const QString &rtf)
{
    // Outside an active batch the letter is always read again.
    if (session.state.BatchActive && rtf == m_lastPut.rtf && text.revision() == m_lastPut.revision)
        return;
    putIntoText(rtf);
}

QHash<QString, QString> LetterEditorModel::currentMergeValues() const
{
    // Without settings, a default PreparerInfo is merged.
    const PreparerInfo preparer = session.settings ? session.settings->preparer : PreparerInfo {};
    return mergeFieldValues(session.doc, preparer);
}

QString LetterEditorModel::resolve(const QString &rtf) const
{
    return ResolveTemplateFields(rtf, currentMergeValues());
}

void LetterEditorModel::setCaption(const QString &newCaption)
{
    caption = newCaption;
    if (captionChanged)
        captionChanged(caption);
}

void LetterEditorModel::takeCancelSnapshot()
{
    state.CancelDirectory = directory(kind());
    state.CancelFileName = fileName(kind());
    // The snapshot is what exit goes back to when the user declines to save edits.
    state.CancelLetter = letterOf(session.doc.letters, kind());
}

void LetterEditorModel::firstTime(LetterKind newKind, bool putIntoEditor)
{
    BatchModeOn batch(state);
    setKind(newKind);
    // Default letters come from the program's folder, under the kind's default template name.
    directory(newKind) = QDir::toNativeSeparators(programFolder);
    fileName(newKind) = defaultTemplateName(newKind);
    const QString path = joinPath(directory(newKind), fileName(newKind));
    // Reading the template also sets the kind's margins in the document.
    letterOf(session.doc.letters, newKind) = adoptTemplate(path, defaultTemplate(path));
    if (putIntoEditor) {
        dropView();
        putDefaultLetter(letterOf(session.doc.letters, newKind));
    }
    setCaption(captionPrefix(newKind) + fileName(newKind));
    state.editchanged = false;
    // Taken last, so exit's revert returns to the default letter just set.
    takeCancelSnapshot();
}

void LetterEditorModel::firstTimeBoth()
{
    // The billing letter takes the editor's text at once: the preparer
    // letter is not read into it first.
    firstTime(LetterKind::Preparer, false);
    firstTime(LetterKind::Billing);
}

void LetterEditorModel::show(LetterKind newKind)
{
    BatchModeOn batch(state);
    setKind(newKind);
    // Taken before the text changes, so a later exit reverts to the letter as stored.
    takeCancelSnapshot();
    // The letter shown is the kind's own, in its template view: a view of
    // the other letter must not carry over into it.
    dropView();
    putIntoText(letterOf(session.doc.letters, newKind));
    setCaption(captionPrefix(newKind) + fileName(newKind));
    ApplyLetterLayout();
    state.editchanged = false;
}

void LetterEditorModel::newTemplate()
{
    BatchModeOn batch(state);
    // Answering Yes saves and ends the command without clearing the letter; No drops the edits.
    if (state.editchanged) {
        const Answer answer = session.prompter.ask(
            { QStringLiteral("Letter Changed"), QStringLiteral("Letter has changed, do you want to save it?"),
                ButtonSet::YesNo, Answer::Yes, MessageIcon::Question });
        if (answer == Answer::Yes) {
            saveAs();
            return;
        }
    }
    const LetterKind current = kind();
    directory(current) = QDir::toNativeSeparators(programFolder);
    fileName(current).clear();
    // Clearing a letter the return held is a change to the return; clearing one already empty is
    // not.
    markReturnChangedIf(!letterOf(session.doc.letters, current).isEmpty());
    letterOf(session.doc.letters, current).clear();
    takeCancelSnapshot();
    dropView();
    text.clear();
    setCaption(captionPrefix(current));
    state.editchanged = false;
}

void LetterEditorModel::markReturnChangedIf(bool changed)
{
    // The client's letter is part of the return: Exit must not drop it.
    if (changed)
        session.MarkReturnChanged();
}

void LetterEditorModel::loadIntoEditor(const QString &path)
{
    const LetterKind current = kind();
    // Kept because adoptTemplate sets margins even from a file it cannot read.
    const LetterMargins marginsBefore = margins();
    const TemplateFileContent content = readTemplateFile(path);
    const QString loaded = adoptTemplate(path, content);
    if (content.error.step != TemplateFileError::Step::None) {
        // A template that cannot be read leaves the client's letter, its
        // margins and the editor as they were.
        setMargins(session.doc.letters, current, marginsBefore);
        ApplyLetterLayout();
        return;
    }
    // The return counts as changed only when the letter or its margins differ from before, so
    // reloading the same template changes nothing.
    markReturnChangedIf(loaded != letterOf(session.doc.letters, current) || !(margins() == marginsBefore));
    letterOf(session.doc.letters, current) = loaded;
    // The directory and file name come from the loaded path, so the caption and later saves use
    // it.
    directory(current) = ParsePathWithFileName(path, QStringLiteral("Directory"));
    fileName(current) = ParsePathWithFileName(path, QStringLiteral("FileName"));
    takeCancelSnapshot();
    dropView();
    putIntoText(letterOf(session.doc.letters, current));
    setCaption(captionPrefix(current) + fileName(current));
}

void LetterEditorModel::open()
{
    BatchModeOn batch(state);
    if (state.editchanged) {
        const Answer answer = session.prompter.ask(
            { QStringLiteral("Letter Changed"), QStringLiteral("Letter has changed, do you want to save it?"),
                ButtonSet::YesNo, Answer::Yes, MessageIcon::Question });
        // Unlike newTemplate, the open dialog follows whether or not the letter was saved.
        if (answer == Answer::Yes)
            saveAs();
    }
    const QString path
        = session.prompter.chooseOpenFile(QStringLiteral("Open"), directory(kind()), templateFileFilter(kind()));
    if (path.isEmpty())
        return;
    loadIntoEditor(path);
}

void LetterEditorModel::assign()
{
    BatchModeOn batch(state);
    const LetterKind current = kind();
    // A letter without a file name or directory goes to saveAs instead, which on success loads the
    // saved file into the client's letter.
    if (fileName(current).isEmpty() || directory(current).isEmpty()) {
        saveAs();
        return;
    }
    letterOf(session.doc.letters, current) = templateRtf();
    session.MarkReturnChanged();
    // Moving the cancel letter means exit's revert keeps the assigned letter.
    state.CancelLetter = letterOf(session.doc.letters, current);
}

void LetterEditorModel::saveAs(const QString &proposedPath)
{
    BatchModeOn batch(state);
    QString proposed = proposedPath.isEmpty() ? joinPath(directory(kind()), fileName(kind())) : proposedPath;
    // The shipped templates are the program's: the preparer's own go to the
    // preparer's template folder.
    const QFileInfo proposedFile(QDir::fromNativeSeparators(proposed));
    // With an empty directory and no proposed path, the name is offered as it is.
    if (!proposedPath.isEmpty() || !directory(kind()).isEmpty()) {
        // A path in the program's folder is redirected to the template folder under the same file
        // name, creating that folder if needed.
        if (QDir(proposedFile.absolutePath()) == QDir(programFolder)) {
            QDir().mkpath(templateFolder);
            proposed = joinPath(QDir::toNativeSeparators(templateFolder), proposedFile.fileName());
        }
    }
    const QString path
        = session.prompter.chooseSaveFile(QStringLiteral("Save As"), proposed, templateFileFilter(kind()));
    if (path.isEmpty())
        return;
    // A failed write must not make the edits look saved: Exit would then
    // drop them without asking.
    const bool wasChanged = state.editchanged;
    state.editchanged = false;
    if (!WriteLetter(path)) {
        state.editchanged = wasChanged;
        return;
    }
    // Reloading the written file makes it the client's letter and resets the cancel snapshot to
    // it.
    loadIntoEditor(path);
}

void LetterEditorModel::exit()
{
    BatchModeOn batch(state);
    const LetterKind current = kind();
    if (state.editchanged) {
        const Answer answer = session.prompter.ask({ QStringLiteral("Letter Changed"),
            QStringLiteral("Letter has changed, do you want to save it as a Template?"), ButtonSet::YesNo, Answer::Yes,
            MessageIcon::Question });
        if (answer == Answer::Yes) {
            // The view is left with the template put back, so the text is the template when it is
            // saved and reloaded.
            if (state.resolved)
                leaveView(true);
            saveAs(joinPath(directory(current), fileName(current)));
        }
    }
    // Still set when the user answered No or the save was cancelled or failed: the edits are
    // dropped and the kind's directory, file name and text go back to the cancel snapshot.
    if (state.editchanged) {
        state.editchanged = false;
        directory(current) = state.CancelDirectory;
        fileName(current) = state.CancelFileName;
        // The resolved view's kept source is part of the dropped edits.
        if (state.resolved)
            leaveView(false);
        putIntoText(letterOf(session.doc.letters, current));
        setCaption(captionPrefix(current) + fileName(current));
    }
    // Whatever happened above, exit never leaves the editor in the resolved view.
    if (state.resolved)
        leaveView(true);
}

void LetterEditorModel::leaveView(bool restoreTemplate)
{
    // With restoreTemplate false the text keeps what it shows; the kept source is discarded either
    // way.
    if (restoreTemplate)
        putIntoText(state.TemplateBeforeView);
    state.resolved = false;
    state.TemplateBeforeView.clear();
    if (viewChanged)
        viewChanged();
}

void LetterEditorModel::toggleView()
{
    BatchModeOn batch(state);
    if (state.resolved) {
        leaveView(true);
        return;
    }
    // The source is taken from the text itself, so edits not yet assigned are resolved too.
    state.TemplateBeforeView = textRtf();
    putIntoText(resolve(state.TemplateBeforeView));
    state.resolved = true;
    if (viewChanged)
        viewChanged();
}

void LetterEditorModel::insertField(QTextCursor &cursor, int number)
{
    const QStringList &captions = mergeFieldCaptions();
    // Numbers are one-based, so 1 inserts the tag of the first caption; no field is inserted into
    // the resolved view.
    if (state.resolved || number < 1 || number > captions.size())
        return;
    cursor.insertText(mergeFieldTag(captions.at(number - 1)));
}

void LetterEditorModel::setMarginsFromDialog(const LetterMargins &newMargins)
{
    BatchModeOn batch(state);
    const QString assigned = templateRtf();
    // The editor's template text is assigned along with the margins, and the return is marked
    // changed if either differs from what it held.
    markReturnChangedIf(!(margins() == newMargins) || assigned != letterOf(session.doc.letters, kind()));
    setMargins(session.doc.letters, kind(), newMargins);
    letterOf(session.doc.letters, kind()) = assigned;
    ApplyLetterLayout();
}

void installLetterEditorModel(Session &session, LetterEditorModel &model)
{
    // The model is captured by reference and must outlive the session's use of this hook.
    session.lettersFirstTimeSetUp = [&model](Session &) { model.firstTimeBoth(); };
}

} // namespace karno
