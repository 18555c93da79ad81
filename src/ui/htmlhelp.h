#pragma once

#include <QPointer>
#include <QString>

class QTextBrowser;

// The help viewer: one window that shows the program's help topics by number. The topics are HTML
// pages built into the program (":/help/<number>.html").
class HTMLHelp
{
public:
    static HTMLHelp& instance();

    // Shows the topic in the help window, opening the window when needed. A missing topic is ignored.
    void showTopic(int topic);
    // Closes every help window.
    void closeAll();
    // The topic on show, 0 when the window is closed (for tests).
    int currentTopic() const;

    static QString topicPath(int topic);

private:
    QPointer<QTextBrowser> m_browser;
    int m_topic = 0;
};
