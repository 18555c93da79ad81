#pragma once

#include <QObject>

#include <functional>

class QLineEdit;
class QWidget;

// What leaving an entry box does (a conversion, a lookup, a length check). It runs when the focus
// leaves the box, and also before any command of the box's window: a command pressed by its access
// key, a function key or Enter leaves the focus where it is, yet must find the box as if it had been
// left. A step may refuse, putting the focus where the user is to go on; the command then does not
// run, nor does the mouse click whose move of the focus met the refusal.
class LeaveStep : public QObject
{
    Q_OBJECT
public:
    // Returns whether the entry stands; false when the step refused.
    using Step = std::function<bool()>;

    static void install(QLineEdit* box, Step step);

    // Completes the leave step of the box of window that holds the focus, exactly as if the focus had
    // moved on; false when the step refused. A box whose step has run since it was last entered or
    // changed is complete already.
    [[nodiscard]] static bool completeFocused(const QWidget* window);

    // Connects a command (a button's clicked, an action's triggered, …) so that it first completes
    // the focused box of the screen's window, and runs only when that step did not refuse.
    template <typename Sender, typename Signal, typename Screen, typename Command>
    static void connectCommand(Sender* sender, Signal signal, Screen* screen, Command command)
    {
        QObject::connect(sender, signal, screen, [screen, command] {
            if (completeFocused(screen->window()))
                std::invoke(command, screen);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LeaveStep(QLineEdit* box, Step step);
    bool run();
    // Swallows the mouse press that is moving the focus out of the box, so its click does nothing.
    void cancelClick();

    QLineEdit* m_box;
    Step m_step;
    // The step is running: a focus move it makes is no second leaving.
    bool m_running = false;
    // The step ran for a command while the focus stayed; the box is complete until entered or changed.
    bool m_complete = false;
};
