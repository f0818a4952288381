// How long a search takes to stop once the user cancels it: the windows over a
// synthetic table (offscreen), a search through btnSearchClick, and Escape
// posted from another thread at a point of the walk no frame is aligned to,
// as a key from the window system arrives. Prints, over the rounds, the
// median and the largest time from the key to btnSearchClick's return, and
// how long the whole search takes uncancelled.
//
// usage: quillmere-cancel [RECORDS] [ROUNDS]    (default 3000000 and 10)

#include "QuillmereSearch.h"
#include "SyntheticTable.h"
#include "TestSupport.h"
#include "Timing.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

double ClockMilliseconds(const QElapsedTimer &clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The time from Escape, posted after delay, to the end of the search.
double CancelAfter(std::chrono::milliseconds delay)
{
    QElapsedTimer clock;
    double posted = 0;
    // Made here: an event made on another thread would make Qt's keyboard object there.
    auto *key = new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    clock.start();
    std::thread escape([&] {
        std::this_thread::sleep_for(delay);
        posted = ClockMilliseconds(clock);
        QCoreApplication::postEvent(Panel()->edtYomi, key);
    });
    Panel()->btnSearchClick();
    const double ended = ClockMilliseconds(clock);
    escape.join();
    return ended - posted;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3000000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10;
    if (records < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: quillmere-cancel [RECORDS] [ROUNDS]\n");
        return 2;
    }
    QTemporaryDir folder;
    WriteSyntheticTable(folder.path(), records);
    QFile::link(QStringLiteral(QUILLMERE_SOURCE_DIR "/sample/Radical"), folder.path() + QStringLiteral("/Radical"));
    const ScopedSettings settings;
    UiRecorder ui;
    const ScopedForms forms(ui, folder.path());
    Panel()->cmbTypeface->setCurrentIndex(0);
    // A reading few records have: the walk passes the whole table.
    Panel()->edtYomi->setText(QStringLiteral("ゐ"));

    QElapsedTimer whole;
    whole.start();
    Panel()->btnSearchClick();
    const double searchTime = ClockMilliseconds(whole);
    std::vector<double> cancels;
    for (int round = 0; round < rounds; ++round) {
        // Spread over the walk's first half, between frames.
        const auto delay = std::chrono::milliseconds(int(searchTime / 2 * (round + 1) / (rounds + 1)) + round % 7);
        cancels.push_back(CancelAfter(delay));
    }
    std::printf("records: %d\nwhole search: %.1f ms\ncancel, median of %d: %.1f ms\ncancel, largest: %.1f ms\n",
                records, searchTime, rounds, Median(cancels), *std::max_element(cancels.begin(), cancels.end()));
    return ui.errors.isEmpty() ? 0 : 1;
}
