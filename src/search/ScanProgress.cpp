#include "ScanProgress.h"
#include "Application.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>

namespace {

// Reading the clock for every record would itself cost a tenth of the scan.
constexpr int RecordsPerClockReading = 64;
constexpr qint64 FrameMilliseconds = 16;

} // namespace

ScanProgress::ScanProgress(QProgressBar *progress, Application &application)
    : m_progress(progress)
    , m_application(application)
{
    // A scan shorter than a frame is over before a painted bar could be seen.
    m_sincePaint.start();
}

ScanProgress::~ScanProgress()
{
    m_progress->setValue(0);
    m_application.ShowHeldMessages();
}

void ScanProgress::Show(int done, int total)
{
    if (++m_shown % RecordsPerClockReading != 0 || m_sincePaint.elapsed() < FrameMilliseconds)
        return;
    Paint(done, total);
}

void ScanProgress::Paint(int done, int total)
{
    const int range = m_progress->maximum() - m_progress->minimum();
    const qint64 share = total > 0 ? qint64(std::clamp(done, 0, total)) * range / total : 0;
    m_progress->setValue(m_progress->minimum() + int(share));
    {
        const Application::HoldModalLoops held(m_application);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    m_sincePaint.start();
}
