/*
 * Keeps one help window, created on first use and deleted when closed; the QPointer then clears,
 * so the next showTopic builds a fresh one.
 */
#include "ui/htmlhelp.h"

#include <QFile>
#include <QTextBrowser>

HTMLHelp& HTMLHelp::instance()
{
    static HTMLHelp help;
    return help;
}

QString HTMLHelp::topicPath(int topic)
{
    return QStringLiteral(":/help/%1.html").arg(topic);
}

void HTMLHelp::showTopic(int topic)
{
    const QString path = topicPath(topic);
    // A topic number with no built-in page leaves the window and m_topic untouched.
    if (!QFile::exists(path))
        return;
    if (!m_browser) {
        m_browser = new QTextBrowser;
        m_browser->setAttribute(Qt::WA_DeleteOnClose);
        m_browser->setObjectName(QStringLiteral("HelpWindow"));
        m_browser->setOpenLinks(true);
        m_browser->setSearchPaths({QStringLiteral(":/help")});
        m_browser->resize(560, 480);
    }
    // "qrc" plus ":/help/30.html" gives "qrc:/help/30.html", the URL form of the built-in page.
    m_browser->setSource(QUrl(QStringLiteral("qrc") + path));
    m_browser->setWindowTitle(m_browser->documentTitle().isEmpty() ? QStringLiteral("Linkstar Help")
                                                                   : m_browser->documentTitle());
    m_topic = topic;
    m_browser->show();
    m_browser->raise();
    m_browser->activateWindow();
}

void HTMLHelp::closeAll()
{
    if (m_browser)
        m_browser->close();
    m_topic = 0;
}

int HTMLHelp::currentTopic() const
{
    // A hidden window counts as no topic even though m_topic still holds the last one.
    return m_browser && m_browser->isVisible() ? m_topic : 0;
}
