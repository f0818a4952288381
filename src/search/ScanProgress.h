#pragma once
// The scan's position on the progress bar, painted once the scan has lasted a
// frame and then at most once a frame: painting the bar for every record it
// moves would cost more than scanning the records. However the scan ends, the
// bar goes back to 0.

#include <QElapsedTimer>

class QProgressBar;

class ScanProgress
{
public:
    explicit ScanProgress(QProgressBar *progress);
    ~ScanProgress();
    ScanProgress(const ScanProgress &) = delete;
    ScanProgress &operator=(const ScanProgress &) = delete;

    void Show(int position);

private:
    void Paint();

    QProgressBar *m_progress;
    QElapsedTimer m_sincePaint;
    int m_shown = 0;
    int m_painted = -1;
};
