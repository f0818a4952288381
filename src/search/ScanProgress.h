#pragma once
// The scan's progress, shown as the share of the records walked. Once the scan
// has lasted a frame, and then at most once a frame, the bar moves and the
// windows are repainted, without the user's input: that waits until the scan
// is over, so nothing the user does can run inside it. However the scan ends,
// the bar goes back to 0, and messages raised meanwhile are shown.

#include <QElapsedTimer>

class Application;
class QProgressBar;

class ScanProgress
{
public:
    // application: holds its modal loops while the windows are repainted.
    ScanProgress(QProgressBar *progress, Application &application);
    ~ScanProgress();
    ScanProgress(const ScanProgress &) = delete;
    ScanProgress &operator=(const ScanProgress &) = delete;

    // done of total records walked.
    void Show(int done, int total);

private:
    void Paint(int done, int total);

    QProgressBar *m_progress;
    Application &m_application;
    QElapsedTimer m_sincePaint;
    int m_shown = 0;
};
