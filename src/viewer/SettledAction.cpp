#include "SettledAction.h"

#include <QApplication>
#include <QEvent>

namespace {
// Longer than the gap between two moves of a drag, short enough not to be noticed.
constexpr int QuietMilliseconds = 150;
} // namespace

SettledAction::SettledAction(std::function<void()> action, QObject *parent)
    : QObject(parent), m_action(std::move(action))
{
    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, &SettledAction::OnQuiet);
}

SettledAction::~SettledAction()
{
    WatchForRelease(false);
}

void SettledAction::Request()
{
    m_pending = true;
    if (!m_watchingRelease)
        m_quiet.start(QuietMilliseconds);
}

void SettledAction::RequestAfterGesture()
{
    m_pending = true;
    m_gestureOver = true;
    WatchForRelease(false);
    m_quiet.start(0);
}

bool SettledAction::RunPending()
{
    if (!m_pending)
        return false;
    Cancel();
    m_action();
    return true;
}

void SettledAction::Cancel()
{
    m_quiet.stop();
    WatchForRelease(false);
    m_pending = false;
    m_gestureOver = false;
}

void SettledAction::OnQuiet()
{
    // A modal window runs its own event loop; an action run from inside it
    // could raise the very error the window is showing, a second time.
    if (QApplication::activeModalWidget()) {
        m_quiet.start(QuietMilliseconds);
        return;
    }
    // A button still held means a drag in this program is not over yet.
    if (!m_gestureOver && QGuiApplication::mouseButtons() != Qt::NoButton) {
        WatchForRelease(true);
        return;
    }
    RunPending();
}

void SettledAction::WatchForRelease(bool watch)
{
    if (watch == m_watchingRelease || !QCoreApplication::instance())
        return;
    m_watchingRelease = watch;
    if (watch)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool SettledAction::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The release may itself change sizes (a dock is dropped): wait for those too.
        WatchForRelease(false);
        m_quiet.start(QuietMilliseconds);
    }
    return false;
}
