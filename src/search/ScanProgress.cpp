#include "ScanProgress.h"
#include "Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <algorithm>

namespace {

// Reading the clock for every record would itself cost a tenth of the scan.
constexpr int RecordsPerClockReading = 64;
constexpr qint64 FrameMilliseconds = 16;

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

// Sees every event while the scan's events run. Input reaches a widget only
// after Qt has found it in its window, so input is judged at the widget: the
// cancel button's own clicks pass, Escape cancels, the rest is dropped.
class ScanProgress::InputGate : public QObject
{
public:
    InputGate(const QAbstractButton *cancel, bool &cancelled)
        : m_cancel(cancel)
        , m_cancelled(cancelled)
    {
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!receiver->isWidgetType() || !IsUserInput(event->type()))
            return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            m_cancelled = true;
        const bool toCancel = m_cancel && receiver == m_cancel && event->type() != QEvent::ShortcutOverride;
        // An override taken keeps a shortcut (a menu's, the grid's) from firing on the key.
        if (!toCancel && event->type() == QEvent::ShortcutOverride)
            event->accept();
        return !toCancel;
    }

private:
    const QAbstractButton *m_cancel;
    bool &m_cancelled;
};

ScanProgress::ScanProgress(QProgressBar *progress, Application &application, QAbstractButton *cancel)
    : m_progress(progress)
    , m_application(application)
    , m_cancel(cancel)
    , m_gate(std::make_unique<InputGate>(cancel, m_cancelled))
{
    if (m_cancel) {
        m_cancel->setEnabled(true);
        m_cancelClicked = QObject::connect(m_cancel, &QAbstractButton::clicked, [this] { m_cancelled = true; });
    }
    // A scan shorter than a frame is over before a painted bar could be seen.
    m_sincePaint.start();
}

ScanProgress::~ScanProgress()
{
    // Input that came during the last frame of a scan long enough to be seen
    // is dropped too, rather than run once the scan is over.
    if (m_painted)
        RunEvents();
    if (m_cancel) {
        QObject::disconnect(m_cancelClicked);
        m_cancel->setEnabled(false);
    }
    m_progress->setValue(0);
    m_application.ShowHeldMessages();
}

void ScanProgress::Show(int done, int total)
{
    if (++m_shown % RecordsPerClockReading != 0 || m_sincePaint.elapsed() < FrameMilliseconds)
        return;
    Paint(done, total);
    if (m_cancelled)
        throw ScanCancelled();
}

void ScanProgress::Paint(int done, int total)
{
    const int range = m_progress->maximum() - m_progress->minimum();
    const qint64 share = total > 0 ? qint64(std::clamp(done, 0, total)) * range / total : 0;
    m_progress->setValue(m_progress->minimum() + int(share));
    RunEvents();
    m_painted = true;
    m_sincePaint.start();
}

void ScanProgress::RunEvents()
{
    const Application::HoldModalLoops held(m_application);
    qApp->installEventFilter(m_gate.get());
    QCoreApplication::processEvents();
    qApp->removeEventFilter(m_gate.get());
}
