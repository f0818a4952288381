#pragma once
// The scan's progress, shown as the share of the records walked. Once the scan
// has lasted a frame, and then at most once a frame, the bar moves and the
// windows are repainted. Of the user's input only the cancel button and the
// Escape key are taken meanwhile; every other click or key is dropped, so
// that nothing the user does can run inside the scan or wait to run after it
// (a second search). However the scan ends, the bar goes back to 0, and
// messages raised meanwhile are shown.

#include <QElapsedTimer>
#include <QMetaObject>
#include <memory>

class Application;
class QAbstractButton;
class QProgressBar;

// Thrown out of ScanProgress::Show once the user has cancelled the scan.
struct ScanCancelled {
};

class ScanProgress
{
public:
    // application: holds its modal loops while the windows are repainted.
    // cancel, when given, is enabled for the scan's life; a click on it, or
    // Escape anywhere, cancels the scan.
    ScanProgress(QProgressBar *progress, Application &application, QAbstractButton *cancel = nullptr);
    ~ScanProgress();
    ScanProgress(const ScanProgress &) = delete;
    ScanProgress &operator=(const ScanProgress &) = delete;

    // done of total records walked. Throws ScanCancelled once cancelled.
    void Show(int done, int total);

private:
    class InputGate;

    void Paint(int done, int total);
    void RunEvents();

    QProgressBar *m_progress;
    Application &m_application;
    QAbstractButton *m_cancel;
    std::unique_ptr<InputGate> m_gate;
    QMetaObject::Connection m_cancelClicked;
    QElapsedTimer m_sincePaint;
    int m_shown = 0;
    bool m_painted = false;
    bool m_cancelled = false;
};
