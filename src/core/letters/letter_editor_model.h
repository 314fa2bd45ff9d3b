#pragma once

#include "letter_kind.h"
#include "letter_state.h"
#include "template_file.h"

#include <QHash>
#include <QObject>
#include <QTextDocument>
#include <functional>

class QTextCursor;

namespace karno
{

class Session;

// The letter editor without its window: the letter state of the return, the
// editor's text, and the editor's commands with their questions. The editor
// window shows `text` and calls these; the print driver and karno-cli use
// them without a window.
class LetterEditorModel : public QObject
{
    Q_OBJECT

public:
    explicit LetterEditorModel(Session &session, QObject *parent = nullptr);

    Session &session;
    LetterState state;
    // RichTextBox1's text. Every change of it while BatchMode is off is an
    // edit of the letter and of the return.
    QTextDocument text;
    // The editor window's caption.
    QString caption;
    // Where the default templates are and where New Template points.
    QString programFolder;
    // Where Save As Template proposes a template that came from programFolder.
    QString templateFolder;
    // The printer's page width, for the printed line's width.
    int pageWidthTwips = 12240;

    // The window lays itself out again (the line width may have changed).
    std::function<void()> layoutChanged;
    // The editor's caption changed.
    std::function<void(const QString &)> captionChanged;
    // The resolved view was entered or left.
    std::function<void()> viewChanged;

    LetterKind kind() const { return kindOfSuffix(state.TemplateFileSuffix); }
    void setKind(LetterKind kind) { state.TemplateFileSuffix = templateSuffix(kind); }
    QString &directory(LetterKind kind);
    QString &fileName(LetterKind kind);
    QString captionPrefix(LetterKind kind) const;
    LetterMargins margins() const;

    // Template files of the current kind.
    QString LoadLetter(const QString &path);
    bool WriteLetter(const QString &path);

    // The printed line's width in twips: page width less left and right margins.
    int lineWidthTwips() const;
    // Re-wraps the text for the current kind's margins.
    void ApplyLetterLayout();

    // The editor's text as RTF source, and a source put into it (not an edit).
    QString textRtf() const;
    void putIntoText(const QString &rtf);
    // The letter with its tags: the text's source, or in the resolved view
    // the source the view was made from. What is assigned and saved.
    QString templateRtf() const;

    // The merge values of the open return and the preparer, as of now.
    QHash<QString, QString> currentMergeValues() const;
    QString resolve(const QString &rtf) const;

    // The commands of ChangeFrmedit.
    // The default template of `kind`, put into the editor's text unless
    // `putIntoEditor` is false.
    void firstTime(LetterKind kind, bool putIntoEditor = true);
    void firstTimeBoth();
    void show(LetterKind kind);
    void newTemplate();
    void open();
    void assign();
    void saveAs(const QString &proposedPath = QString());
    void exit();
    void toggleView();
    // Inserts field `number` (1 to 26) at the cursor; nothing in the resolved view.
    void insertField(QTextCursor &cursor, int number);
    // The margins dialog's accepted values: stored, and the text assigned.
    void setMarginsFromDialog(const LetterMargins &margins);

private:
    // What the text was last given by putIntoText, to tell whether it still
    // holds exactly that.
    struct PutSource {
        QString rtf;
        int revision = -1;
    };

    void textChanged();
    QString adoptTemplate(const QString &path, const TemplateFileContent &content);
    TemplateFileContent defaultTemplate(const QString &path);
    void putDefaultLetter(const QString &rtf);
    void takeCancelSnapshot();
    void loadIntoEditor(const QString &path);
    void markReturnChangedIf(bool changed);
    void setCaption(const QString &newCaption);
    void leaveView(bool restoreTemplate);
    // Ends the resolved view without putting its source back: the text is
    // about to get another letter.
    void dropView();

    PutSource m_lastPut;
    // The default templates as read in the current batch run.
    QHash<QString, TemplateFileContent> m_batchTemplates;
};

// Makes New give both letters their first-time state through the model.
void installLetterEditorModel(Session &session, LetterEditorModel &model);

} // namespace karno
