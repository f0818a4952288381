#pragma once
// Runs an action once after a burst of requests has ended and the user has
// let go of the mouse. Window managers resize a window on every mouse move,
// and dragging a dock separator or a dock resizes its neighbours the same way;
// what follows from a size change should happen once, when the drag is over.
// Nor does it run inside a modal window (an error box, the radical picker):
// it waits until that is closed.

#include <QObject>
#include <QTimer>
#include <functional>

class SettledAction : public QObject
{
    Q_OBJECT
public:
    SettledAction(std::function<void()> action, QObject *parent = nullptr);
    ~SettledAction() override;

    // Asks for the action; each request postpones it to the end of a quiet spell.
    void Request();
    // Asks for it once the events in hand are handled, without waiting for a
    // button to be let go: for a change that ends a gesture by itself. A dock
    // double-clicked back into place leaves its floating window while the
    // button is down, and the window system may never report the release.
    void RequestAfterGesture();
    bool Pending() const { return m_pending; }
    // Runs a pending action at once; false when none was pending.
    bool RunPending();
    // Forgets a pending action: the caller has just done what it would do.
    void Cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnQuiet();
    void WatchForRelease(bool watch);

    std::function<void()> m_action;
    QTimer m_quiet;
    bool m_pending = false;
    bool m_gestureOver = false;
    bool m_watchingRelease = false;
};
