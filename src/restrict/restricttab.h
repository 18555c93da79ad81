#pragma once

#include <QWidget>

class QLineEdit;

// One tab of the Restricted Times screen. The screen keeps the changed flag and closes; each tab
// has its own Save, saved mark and Exit command.
class RestrictTab : public QWidget
{
    Q_OBJECT
public:
    // rightClickHelp: a right click on the tab's background opens the screen's help topic.
    RestrictTab(bool rightClickHelp, QWidget* parent);

    // The tab's Save, as its Sa&ve command runs it.
    virtual void save() = 0;
    // Whether the tab's Save was pressed since the screen opened.
    virtual bool isSaved() const = 0;
    // Whether an entry box of this tab changed its text since the screen opened.
    bool hasChanged() const { return m_changed; }
    // The box that takes the focus when the tabbed panel gets it; nullptr when the tab has none.
    virtual QLineEdit* dateBox() const { return nullptr; }

signals:
    // An entry box of the tab changed its text.
    void changed();
    void exitRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_rightClickHelp;
    bool m_changed = false;
};
