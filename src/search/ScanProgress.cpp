#include "ScanProgress.h"

#include <QProgressBar>
#include <algorithm>

namespace {

// Reading the clock for every record would itself cost a tenth of the scan.
constexpr int RecordsPerClockReading = 64;
constexpr qint64 FrameMilliseconds = 16;

} // namespace

ScanProgress::ScanProgress(QProgressBar *progress)
    : m_progress(progress)
{
    m_progress->setUpdatesEnabled(false);
    // A scan shorter than a frame is over before a painted bar could be seen.
    m_sincePaint.start();
}

ScanProgress::~ScanProgress()
{
    m_progress->setUpdatesEnabled(true);
    m_progress->setValue(0);
}

void ScanProgress::Show(int position)
{
    // Not painted while updates are off. The bar ignores a value past its
    // maximum and would stay where it was, so the position is held to it.
    m_progress->setValue(std::clamp(position, m_progress->minimum(), m_progress->maximum()));
    if (++m_shown % RecordsPerClockReading != 0 || m_progress->value() == m_painted)
        return;
    if (m_sincePaint.elapsed() < FrameMilliseconds)
        return;
    Paint();
}

void ScanProgress::Paint()
{
    m_progress->setUpdatesEnabled(true);
    m_progress->repaint();
    m_progress->setUpdatesEnabled(false);
    m_painted = m_progress->value();
    m_sincePaint.start();
}
