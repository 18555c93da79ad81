#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;
class QWidget;

// The one-line hints of a screen: moving the mouse over a control selects its hint, and a
// one-second timer writes the selected hint into the screen's status line. Moving over the window
// itself selects no hint, which blanks the line and stops the timer. Hints show only while the
// settings' HelpPrompts is "Y".
class StatusHints : public QObject
{
    Q_OBJECT
public:
    StatusHints(QWidget* window, QLabel* statusLine, bool enabled);

    // The hint of a control (its children included).
    void add(QWidget* control, const QString& hint);
    void setEnabled(bool enabled);
    // Selects a hint as the mouse does; an empty text blanks the line and stops the timer.
    void select(const QString& hint);
    QString selected() const { return m_selected; }
    // Writes the selected hint into the status line (what the timer does every second).
    void tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLabel> m_statusLine;
    QWidget* m_window;
    QHash<QObject*, QString> m_hints;
    QString m_selected;
    QTimer m_timer;
    bool m_enabled;
};
