#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace karno
{
class Session;
}

namespace karno::gui
{

// The first key typed on a page that can edit a field marks the return
// changed, whether or not the field itself does. Each page previews keys
// until such a key, and is armed again by start-up, New, Save and Save As.
class FirstKeyRule : public QObject
{
    Q_OBJECT

public:
    explicit FirstKeyRule(Session &session, QObject *parent = nullptr);

    // The page windows (by form name) that preview keys again.
    void arm(const QStringList &formNames);
    bool isArmed(const QString &formName) const { return m_armed.contains(formName); }

    static const QStringList &allPages(); // start-up
    static const QStringList &pagesAfterNew(); // New
    static const QStringList &pagesAfterSave(); // Save and Save As

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session &m_session;
    QSet<QString> m_armed;
};

} // namespace karno::gui
