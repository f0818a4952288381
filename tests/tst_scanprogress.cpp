// The progress of a long scan: the bar shows the share walked, the windows
// repaint meanwhile, and nothing that runs then may open an event loop of its
// own (through which the user's input, and a second search, would get in).

#include "Application.h"
#include "ScanProgress.h"
#include "TestSupport.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

// Enough calls, after enough time, for the progress to take one frame.
void OneFrame(ScanProgress &progress, int done, int total)
{
    constexpr int CallsPerFrame = 64;
    constexpr int MoreThanAFrame = 20;
    QThread::msleep(MoreThanAFrame);
    for (int i = 0; i < CallsPerFrame; ++i)
        progress.Show(done, total);
}

class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class TestScanProgress : public QObject
{
    Q_OBJECT
private slots:
    void barShowsShareWalked_data();
    void barShowsShareWalked();
    void windowsRepaintMidScan();
    void messagesWaitForTheScanToEnd();
    void repaintsAtMostOnceAFrame();
    void inputMidScan_data();
    void inputMidScan();
};

void TestScanProgress::barShowsShareWalked_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("shown");
    QTest::newRow("half of three million") << 1500000 << 3000000 << 50;
    QTest::newRow("first record") << 0 << 3000000 << 0;
    QTest::newRow("last record") << 2999999 << 3000000 << 99;
    QTest::newRow("past the end") << 3000001 << 3000000 << 100;
    QTest::newRow("empty table") << 0 << 0 << 0;
}

void TestScanProgress::barShowsShareWalked()
{
    QFETCH(int, done);
    QFETCH(int, total);
    UiRecorder ui;
    QProgressBar bar;
    {
        ScanProgress progress(&bar, ui);
        OneFrame(progress, done, total);
        QTEST(bar.value(), "shown");
    }
    QCOMPARE(bar.value(), 0);
}

void TestScanProgress::windowsRepaintMidScan()
{
    PaintCounter window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    UiRecorder ui;
    QProgressBar bar;
    ScanProgress progress(&bar, ui);
    window.paints = 0;
    window.update();
    OneFrame(progress, 500, 1000);
    QCOMPARE(window.paints, 1);
}

// A timer that fires mid-scan raises an error and asks for a modal dialog: the
// error waits for the end of the scan and the dialog is refused.
void TestScanProgress::messagesWaitForTheScanToEnd()
{
    UiRecorder ui;
    int modalsShown = 0;
    ui.modal = [&modalsShown](QDialog &) {
        ++modalsShown;
        return int(QDialog::Accepted);
    };
    int modalResult = -1;
    QTimer::singleShot(0, [&ui, &modalResult] {
        ui.ShowException(QStringLiteral("mid-scan"));
        ui.MessageBox(QStringLiteral("note"), MessageCaption, MB_ICONINFORMATION);
        QDialog dialog;
        modalResult = ui.ExecModal(dialog);
    });
    QProgressBar bar;
    {
        ScanProgress progress(&bar, ui);
        OneFrame(progress, 1, 2);
        QCOMPARE(modalResult, int(QDialog::Rejected));
        QCOMPARE(modalsShown, 0);
        QVERIFY(ui.errors.isEmpty());
        QVERIFY(ui.messages.empty());
    }
    QCOMPARE(ui.errors, QStringList{QStringLiteral("mid-scan")});
    QCOMPARE(int(ui.messages.size()), 1);
    // Once the scan is over, dialogs open again.
    QDialog dialog;
    QCOMPARE(ui.ExecModal(dialog), int(QDialog::Accepted));
}

// However often the scan reports, the windows repaint once a frame at most.
void TestScanProgress::repaintsAtMostOnceAFrame()
{
    constexpr int Reports = 64 * 1000;
    constexpr qint64 FrameMilliseconds = 16;
    PaintCounter window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QProgressBar bar;
    UiRecorder ui;
    ScanProgress progress(&bar, ui);
    QThread::msleep(FrameMilliseconds + 4);
    window.paints = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < Reports; ++i) {
        window.update();
        progress.Show(i, Reports);
    }
    const qint64 frames = clock.elapsed() / FrameMilliseconds + 1;
    QVERIFY(window.paints >= 1);
    QVERIFY2(window.paints <= frames, qPrintable(QStringLiteral("%1 paints in %2 frames").arg(window.paints).arg(frames)));
}

void TestScanProgress::inputMidScan_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("cancels");
    QTest::newRow("Escape") << "escape" << true;
    QTest::newRow("click on the cancel button") << "cancel" << true;
    QTest::newRow("click on another button") << "other" << false;
    QTest::newRow("another key") << "key" << false;
}

// Of the input that comes during a scan, Escape and the cancel button cancel
// it; the rest is dropped, and the other button never sees its click.
void TestScanProgress::inputMidScan()
{
    QFETCH(QString, input);
    QFETCH(bool, cancels);
    QWidget window;
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), &window);
    auto *other = new QPushButton(QStringLiteral("検索"), &window);
    other->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    connect(other, &QPushButton::clicked, [&clicks] { ++clicks; });
    const auto post = [](QWidget *to, QEvent *event) { QCoreApplication::postEvent(to, event); };
    const auto click = [&](QWidget *button) {
        const QPointF at(5, 5);
        post(button, new QMouseEvent(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                                     Qt::LeftButton, Qt::NoModifier));
        post(button, new QMouseEvent(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                                     Qt::NoButton, Qt::NoModifier));
    };
    QProgressBar bar;
    UiRecorder ui;
    bool cancelled = false;
    {
        ScanProgress progress(&bar, ui, cancel);
        QVERIFY(cancel->isEnabled());
        if (input == "escape")
            post(other, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        else if (input == "cancel")
            click(cancel);
        else if (input == "other")
            click(other);
        else
            post(other, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
        try {
            OneFrame(progress, 1, 2);
        } catch (const ScanCancelled &) {
            cancelled = true;
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(cancelled, cancels);
    QCOMPARE(clicks, 0);
    QVERIFY(!cancel->isEnabled());
}

QTEST_MAIN(TestScanProgress)
#include "tst_scanprogress.moc"
