// The program's windows, headless (offscreen): one search through
// btnSearchClick with the list rebuilt and the grid laid out and painted, one
// full repaint of a 1920 x 1080 grid full of characters, and one arrow-key
// step with its repaint.

#include "DrawGrid.h"
#include "FontData.h"
#include "Quillmere.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "RadicalTable.h"
#include "Scan.h"
#include "SyntheticTable.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const QSize FullHdGrid(1920, 1080);

// The offscreen screen is 800 x 600 unless told otherwise; the window may
// grow to the screen less a margin, so a 1080p grid needs a larger one.
void UseLargeOffscreenScreen(const QString &folder)
{
    const QString path = folder + QStringLiteral("/screen.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 3840, "height": 2160,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
}

// Data folders of both sizes, settings kept away from the user's, recorded
// messages, and the windows over one of the folders at a time.
class Fixture
{
public:
    explicit Fixture(const QString &folder)
        : m_folder(folder)
    {
        for (int records : {SampleSizeRecords, LargeSetRecords}) {
            WriteSyntheticTable(Folder(records), records);
            QFile::link(QStringLiteral(QUILLMERE_SOURCE_DIR "/sample/Radical"),
                        Folder(records) + QStringLiteral("/Radical"));
        }
        Open(SampleSizeRecords);
    }
    // The windows over the table of the given size, as the program opens them.
    void Open(int records)
    {
        if (records == m_records)
            return;
        m_forms.reset();
        m_forms = std::make_unique<ScopedForms>(m_ui, Folder(records));
        m_records = records;
        Panel()->cmbTypeface->setCurrentIndex(0);
        // The windows are painted only once the window system has shown them.
        QCoreApplication::processEvents();
    }
    bool HasTypeface() const { return Panel()->cmbTypeface->currentIndex() == 0; }

private:
    QString Folder(int records) const { return m_folder + QLatin1Char('/') + QString::number(records); }

    QString m_folder;
    ScopedSettings m_settings;
    UiRecorder m_ui;
    std::unique_ptr<ScopedForms> m_forms;
    int m_records = 0;
};

Fixture *g_fixture = nullptr;

// Counts the grid's paint events, so that a benchmark that painted nothing shows it.
class PaintCounter : public QObject
{
public:
    PaintCounter() { Viewer()->DrawGrid1->viewport()->installEventFilter(this); }
    ~PaintCounter() override { Viewer()->DrawGrid1->viewport()->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Paints now what is waiting to be painted, as the event loop would.
void FlushPaints()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents();
}

void SizeGrid(const QSize &client)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        Viewer()->resize(Viewer()->size() + client - Viewer()->DrawGrid1->viewport()->size());
        Viewer()->layout()->activate();
    }
    Viewer()->RunPendingLayout();
    FlushPaints();
}

void ReportGrid(benchmark::State &state)
{
    const QSize client = Viewer()->DrawGrid1->viewport()->size();
    state.counters["width"] = client.width();
    state.counters["height"] = client.height();
    state.counters["cells"] = Viewer()->Cols * Viewer()->DrawGrid1->VisibleRowCount();
}

// The picker's picture of a radical, as a pick hands it over with the radical.
int ChoicePictureOf(int radical)
{
    const auto choice = std::find_if(std::begin(RadicalChoices), std::end(RadicalChoices),
                                     [radical](const RadicalChoice &choice) { return choice.radical == radical; });
    return choice == std::end(RadicalChoices) ? 0 : choice->picture;
}

// The panel's boxes set as the user would for a query.
void SetConditions(const SearchConditions &query)
{
    Panel()->edtYomi->setText(query.reading);
    Panel()->TakeRadicalPick({query.radical, ChoicePictureOf(query.radical)});
    Panel()->cmbStroke->setEditText(query.strokes ? QString::number(query.strokes) : QString());
    Panel()->cmbCodeType->setCurrentIndex(query.codeType);
}

void Search()
{
    Panel()->btnSearchClick();
    FlushPaints();
}

// A search over a table of the given size with the program's default window.
void SearchOver(int records, int search)
{
    g_fixture->Open(records);
    SetConditions(BenchmarkQuery(search));
    Search();
}

// In the window as the program opens it.
void BM_SearchClick(benchmark::State &state)
{
    // Not the program's first searches: two of the same table have gone before.
    for (int before = 0; before < 2; ++before)
        SearchOver(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        Search();
    state.counters["matches"] = static_cast<double>(Viewer()->FontDataList().size());
    ReportGrid(state);
}

void BM_FullRepaint1080p(benchmark::State &state)
{
    SearchOver(SampleSizeRecords, NoConditions);
    SizeGrid(FullHdGrid);
    PaintCounter counter;
    for (auto _ : state)
        Viewer()->DrawGrid1->viewport()->repaint();
    state.counters["paints"] = counter.paints;
    ReportGrid(state);
}

// Right, then back left: each step repaints the two cells and shows the new
// character's details on the info tab.
void BM_NavigationStep(benchmark::State &state)
{
    SearchOver(SampleSizeRecords, NoConditions);
    SizeGrid(FullHdGrid);
    bool right = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(Viewer()->DrawGrid1, &press);
        FlushPaints();
        right = !right;
    }
    ReportGrid(state);
}

} // namespace

BENCHMARK(BM_SearchClick)
    ->ArgNames({"records", "search"})
    ->ArgsProduct({{SampleSizeRecords, LargeSetRecords}, benchmark::CreateDenseRange(0, BenchmarkSearchCount - 1, 1)})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaint1080p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigationStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    UseLargeOffscreenScreen(folder.path());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture fixture(folder.path());
    if (!fixture.HasTypeface()) {
        std::fprintf(stderr, "bench_ui: no typeface of the font table is installed\n");
        return 1;
    }
    g_fixture = &fixture;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
