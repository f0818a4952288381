// Random event sequences through the real windows: clicks, keys, typing, the
// picker, copies, resizes and docking, in a seeded and reproducible order,
// with the program's invariants checked after every event. A failing sequence
// is shrunk to the shortest one that still fails and printed with its seed.
//
// QUILLMERE_EVENTS_SEED (a number, or "random") and QUILLMERE_EVENTS_COUNT set
// the seed and the number of events; scripts/events-soak.sh runs long random runs.

#include "Application.h"
#include "DrawGrid.h"
#include "FontData.h"
#include "FontTable.h"
#include "GridGeometry.h"
#include "PictureBox.h"
#include "Quillmere.h"
#include "QuillmereRadical.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "SettingsStore.h"
#include "SettledAction.h"
#include "TestSupport.h"
#include "dlCopy.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDirIterator>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <optional>

namespace {

// Used whenever the seed variable is unset or does not parse, so a plain run repeats the same
// sequence each time.
constexpr quint32 DefaultSeed = 20261216;
constexpr int DefaultCount = 600;
// Events replayed while shrinking a failing sequence, at least, so that a
// failure is still reported in good time under the sanitizers.
constexpr int ShrinkBudget = 2000;

// The fixtures are filled with one flat colour for each kind of picture, so a check can tell from
// a single pixel whether an info picture, a small picture or nothing is drawn. Two kinds sharing a
// colour would blind those checks.
const QColor InfoPictureColour(0, 160, 0);
const QColor SmallPictureColour(200, 0, 0);
const QColor White(255, 255, 255);
const QColor Blue(0, 0, 255);
// Written into the Pinin column of the records that are deleted in the fixture. CheckList looks
// for it, so no ordinary row may use this text as a reading.
const QString DeletedMark = QStringLiteral("deleted");
// A radical number of the table without its info picture.
constexpr int MissingInfoPicture = 8;
// Small pictures exist up to this picture number; later radicals fail to load.
constexpr int LastSmallPicture = 60;

// Each value needs a row in Kinds and a case in Apply. NameOf dereferences what it finds in Kinds
// without a test, so a value lacking its row would read past the table.
enum class Kind {
    ClickCell,
    ClickAnywhere,
    DoubleClick,
    Popup,
    Arrow,
    Scroll,
    Type,
    Tab,
    Search,
    ClearAll,
    ClearRadical,
    Picker,
    Typeface,
    CodeType,
    Copy,
    CopyKey,
    Zoom,
    NoticeOk,
    Resize,
    Float,
    Dock,
    ClosePanel,
    Splitter,
    Settle,
    Restart,
    Activation,
};

struct KindInfo {
    Kind kind;
    const char *name;
    // The share of this kind among the events drawn, relative to the sum of all weights. Changing
    // one weight changes which events a given seed produces.
    int weight;
};

// Generate walks this table in order, so reordering the rows also changes the sequence that
// belongs to a seed. The names appear only in the printed log.
const KindInfo Kinds[] = {
    {Kind::ClickCell, "click cell", 10},
    {Kind::ClickAnywhere, "click anywhere", 3},
    {Kind::DoubleClick, "double click", 3},
    {Kind::Popup, "popup menu", 3},
    {Kind::Arrow, "key", 14},
    {Kind::Scroll, "scroll", 3},
    {Kind::Type, "type reading", 6},
    {Kind::Tab, "tab", 2},
    {Kind::Search, "search", 8},
    {Kind::ClearAll, "clear all", 2},
    {Kind::ClearRadical, "clear radical", 2},
    {Kind::Picker, "picker", 5},
    {Kind::Typeface, "typeface", 3},
    {Kind::CodeType, "code type", 2},
    {Kind::Copy, "copy", 3},
    {Kind::CopyKey, "ctrl+c", 2},
    {Kind::Zoom, "cell size", 3},
    {Kind::NoticeOk, "notice OK", 3},
    {Kind::Resize, "resize", 8},
    {Kind::Float, "float panel", 2},
    {Kind::Dock, "dock panel", 2},
    {Kind::ClosePanel, "close panel", 1},
    {Kind::Splitter, "splitter", 2},
    {Kind::Settle, "settle", 12},
    {Kind::Restart, "restart", 1},
    {Kind::Activation, "another program active, then this", 2},
};

// One event: what it is, and the seed of every choice it makes while it runs,
// so that any subset of a sequence can be replayed on its own.
struct Event {
    Kind kind;
    // Apply reseeds the generator with this before the event runs, so the event's draws do not
    // depend on how many numbers earlier events used up.
    quint32 seed;
};

// The sequence depends on nothing but the seed and the Kinds table. A larger count with the same
// seed gives the same events first and then more of them.
std::vector<Event> Generate(quint32 seed, int count)
{
    QRandomGenerator random(seed);
    int total = 0;
    for (const KindInfo &info : Kinds)
        total += info.weight;
    std::vector<Event> events;
    for (int i = 0; i < count; ++i) {
        // A weighted draw: pick lies in 0 to total - 1, and each row passed takes its weight off.
        // A pick of 12 is not below the 10 of "click cell", leaves 2, and 2 is below the 3 of
        // "click anywhere", so that row is chosen. The walk cannot run off the table, because pick
        // starts below the sum of the weights.
        int pick = int(random.bounded(quint32(total)));
        const KindInfo *chosen = std::begin(Kinds);
        while (pick >= chosen->weight) {
            pick -= chosen->weight;
            ++chosen;
        }
        events.push_back({chosen->kind, random.generate()});
    }
    return events;
}

// Expects a kind that is listed in Kinds, as the result of the search is used without comparing it
// with the end.
const char *NameOf(Kind kind)
{
    return std::find_if(std::begin(Kinds), std::end(Kinds), [kind](const KindInfo &info) { return info.kind == kind; })
        ->name;
}

// Falls back when the variable is unset, empty, negative, not a decimal number or too large for 32
// bits. The word "random" draws a number from the system's generator, which randomEvents prints so
// that the run can be repeated.
quint32 EnvironmentNumber(const char *name, quint32 fallback)
{
    const QByteArray text = qgetenv(name);
    if (text.isEmpty())
        return fallback;
    if (text == "random")
        return QRandomGenerator::system()->generate();
    bool ok = false;
    const quint32 value = text.toUInt(&ok);
    return ok ? value : fallback;
}

// Repaints and other posted events, but no timers: the layout that waits for
// a resize to settle is an event of its own. Delivering some events posts
// others (a dock's layout posts repaints), hence a few rounds.
void DeliverPosted()
{
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents();
}

// The windows just created, shown and laid out as the program stands once it
// has started. Only here does the event loop run with its timers: the layout
// they would run later is done first, so nothing differs from run to run.
void SettleStartUp()
{
    Viewer()->RunPendingLayout();
    QCoreApplication::processEvents();
    DeliverPosted();
}

// A file that cannot be opened gives the same empty bytes as an empty file. Callers who must tell
// the two apart check for existence as well, as CheckFiles does for the settings.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below a folder, by relative path, with its bytes.
QMap<QString, QByteArray> Snapshot(const QString &folder)
{
    // Two snapshots are equal only if they hold the same paths with the same bytes, so a file
    // added, removed, renamed or rewritten shows up. Empty folders leave no trace in it.
    QMap<QString, QByteArray> files;
    // Hidden files are included so that a stray dot file left beside the data counts as a change
    // too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), ReadAll(path));
    }
    return files;
}

// The QVERIFY returns from this helper only. The test is marked as failed, but the loop in
// initTestCase goes on to the next picture.
void SavePicture(const QString &path, const QColor &colour)
{
    // 20 pixels square, so that the point 10,10 sampled by CheckInfoTab and CheckControls lies
    // inside the picture.
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path, "BMP"));
}

// Sets just the five columns that the odd records vary. Other columns stay absent from the row
// unless the caller adds them.
FixtureRow Row(const QString &unicode, const QString &radical, const QString &on, const QString &kun,
               const QString &pinyin)
{
    FixtureRow row;
    row[QStringLiteral("UNICODE")] = unicode;
    row[QStringLiteral("RadicalN")] = radical;
    row[QStringLiteral("Onyomi1")] = on;
    row[QStringLiteral("Kunyomi1")] = kun;
    row[QStringLiteral("Pinin")] = pinyin;
    return row;
}

// Ordinary characters with the odd ones among them, and a few deleted records.
std::vector<FixtureRow> TableRows(std::vector<int> &deleted)
{
    const QStringList on = {"かん", "こう", "し", "しょう", "ゆう", "あ"};
    const QStringList kun = {"かみ", "やま", "かわ", "はな", "つき"};
    const QStringList pinyin = {"han", "shan", "yi", "he"};
    std::vector<FixtureRow> rows;
    // The lists have 6, 5 and 4 entries and radicals cycle through 1 to 12, so the combinations
    // vary from row to row. Row 0 is 4E00 with radical 1, かん, かみ and han; row 13 is 4E0D with
    // radical 2, こう, はな and shan.
    for (int i = 0; i < 48; ++i) {
        FixtureRow row = Row(QString::number(0x4E00 + i, 16).toUpper(), QString::number(1 + i % 12), on[i % 6],
                             kun[i % 5], pinyin[i % 4]);
        // Codes run from F040 for row 0 to F06F for row 47, padded to two hexadecimal digits.
        row[QStringLiteral("SJISCODE")] = QStringLiteral("F0%1").arg(0x40 + i, 2, 16).toUpper();
        row[QStringLiteral("StrokeN")] = QString::number(1 + i % 20);
        // Marks rows 3, 10, 17, 24, 31, 38 and 45, seven of the 48.
        if (i % 7 == 3)
            row[QStringLiteral("Pinin")] = DeletedMark;
        rows.push_back(row);
    }
    // Each row bends a field in its own way: no values at all, a code that is not hexadecimal, a
    // code with a second code point after it, one beyond FFFF, a lone surrogate, empty readings,
    // and radicals that are zero, padded, out of range, not a number or without a picture.
    const std::vector<FixtureRow> odd = {
        FixtureRow(),
        Row("XYZ", "007", "カン", "", "han"),
        Row("845B E0102", "140", "かつ", "くず", "ge"),
        Row("20B9F", "0", "シツ", "しかる", ""),
        Row("D800", "236", "ｶﾝ", "", "han"),
        Row("4E80", "", "", "かめ", ""),
        Row("4E81", QString::number(MissingInfoPicture), "かん", "", "yi"),
        Row("4E82", "1a", "", "", ""),
        Row("4E83", "235", "らん", "みだれる", "luan"),
    };
    // The insertion point moves as the list grows: 32 for the first odd row, 32 again for the
    // second, then 33. The odd rows therefore end up as one block in the latter part of the table,
    // between ordinary ones.
    for (const FixtureRow &row : odd)
        rows.insert(rows.begin() + qsizetype(rows.size() * 2 / 3), row);
    rows.push_back(Row("4E84", "1", "かん", "かみ", DeletedMark));
    // Positions are collected only now, since the insertions above shift the later rows: ordinary
    // row 38 has moved to 47. With the last row there are eight deleted records among 58, which
    // leaves 50 to be listed.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].value(QStringLiteral("Pinin")) == DeletedMark)
            deleted.push_back(int(i));
    }
    return rows;
}

// What went wrong, with the invariant's short name to match replays against.
struct Problem {
    // Shrink compares this text to decide whether a replay fails in the same way, so it must stay
    // the same from one occurrence to the next. Anything that varies, such as indices or sizes,
    // belongs in detail.
    QString invariant;
    QString detail;
};

// Returns the optional type of the checks, so that a check can report and leave in one statement.
std::optional<Problem> Broken(const char *invariant, const QString &detail)
{
    return Problem{QLatin1String(invariant), detail};
}

// When nothing failed, the problem keeps its empty invariant, which matches none of the real
// names. Shrink relies on that when it compares without looking at failedAt.
struct Outcome {
    int failedAt = -1; // -1: every check held
    Problem problem;
};

// The offscreen platform's notes on what it cannot do, not the program's.
QtMessageHandler g_defaultMessageHandler = nullptr;
// Only messages that begin with this phrase are dropped. Everything else goes on to the handler
// that initTestCase replaced.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        g_defaultMessageHandler(type, context, message);
}

} // namespace

// randomEvents hands a generated sequence to Run, which builds fresh settings, a recorder and the
// windows, applies the events one at a time and stops at the first problem. Problems come from two
// sides: an event notes what it sees itself in m_eventProblem, and Check looks at the resting
// state afterwards. Shrink calls Run again with shorter sequences, so a run must leave nothing
// behind that could affect the next.
class TestEvents : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void randomEvents();

private:
    Outcome Run(const std::vector<Event> &events, QStringList *log);
    void Apply(const Event &event);
    std::optional<Problem> Check();
    std::optional<Problem> CheckList();
    std::optional<Problem> CheckInfoTab();
    std::optional<Problem> CheckLayout();
    std::optional<Problem> CheckCells();
    std::optional<Problem> CheckControls();
    std::optional<Problem> CheckFiles();
    std::vector<Event> Shrink(std::vector<Event> events, const QString &invariant);

    // The events.
    void ClickCell(bool anywhere);
    void DoubleClick();
    void Popup();
    void Arrow();
    void Scroll();
    void Type();
    void SwitchTab();
    int DrivePicker(QDialog &dialog);
    void StepCombo(QComboBox *combo);
    void Copy();
    void CopyKey();
    void Zoom();
    void VerifyCopied();
    // Whether a click there lands on a record the grid shows.
    bool OnRecord(GridCell clicked) const;
    int ClickedRecord(GridCell clicked) const;
    void VerifyClicked(GridCell clicked, int expected);
    void VerifyFollowed(const QString &key);
    int CurrentIndex() const;
    void NoticeOk();
    void Resize(QWidget *window);
    void Splitter();
    void Restart();
    void Settle();
    void WhileBoxOpen();

    QPoint CellPoint(GridCell *cell = nullptr);
    void Click(QWidget *widget, const QPoint &at = QPoint());
    void NoteEvent(int index, Kind kind);
    void Note(const QString &text);
    void CheckPicker(const QString &when);

    // Shared by all runs, including the replays while shrinking. That works because the program
    // must not change the folder, which CheckFiles verifies after an event.
    std::unique_ptr<QTemporaryDir> m_base;
    QMap<QString, QByteArray> m_dataFiles;
    QString m_realSettings;
    QByteArray m_realSettingsBytes;
    // Kept apart from the bytes, because a settings file that newly appears but is empty would
    // read the same as a missing one.
    bool m_realSettingsExisted = false;
    // The first three typeface families of the configured table, passed to each ScopedForms.
    QStringList m_families;

    // Alive during one run.
    std::unique_ptr<ScopedSettings> m_settings;
    // Holds the hooks through which message boxes and the modal picker call back into this class.
    // The windows are built with it, so it is created before them and released after them.
    std::unique_ptr<UiRecorder> m_ui;
    std::unique_ptr<ScopedForms> m_forms;
    // The single source of choices inside an event, also for code that runs in nested boxes and in
    // the picker. A generator of any other kind would make replays differ.
    QRandomGenerator m_random;
    // Null except in the replay that writes the report, which makes NoteEvent and Note do nothing
    // during the other runs.
    QStringList *m_log = nullptr;
    // Cleared by Run before each event. Code that can run after another check in the same event
    // sets it only while it is still empty, so that the first problem is the one reported.
    std::optional<Problem> m_eventProblem;
};

void TestEvents::initTestCase()
{
    g_defaultMessageHandler = qInstallMessageHandler(QuietPlatformNotes);
    m_base = std::make_unique<QTemporaryDir>();
    const QDir base(m_base->path());
    QVERIFY(base.mkpath(QStringLiteral("database")));
    QVERIFY(base.mkpath(QStringLiteral("Radical/bmp/20")));
    QVERIFY(base.mkpath(QStringLiteral("Radical/bmp/info")));
    std::vector<int> deleted;
    const std::vector<FixtureRow> rows = TableRows(deleted);
    WriteDbf(base.filePath(QStringLiteral("database/Data.dbf")), CharacterColumns(), rows, deleted);
    // All the radicals from 1 to 12 except MissingInfoPicture, then 140 and 235 for the odd rows.
    // Ordinary rows use radical 8 too, so the case without a picture comes up often.
    for (int radical : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 140, 235})
        SavePicture(base.filePath(QStringLiteral("Radical/bmp/info/%1.bmp").arg(radical)), InfoPictureColour);
    for (int picture = 1; picture <= LastSmallPicture; ++picture)
        SavePicture(base.filePath(QStringLiteral("Radical/bmp/20/%1.bmp").arg(picture)), SmallPictureColour);
    // Taken after the table and all the pictures are written. A fixture file added below this line
    // would count as a change made by the program.
    m_dataFiles = Snapshot(m_base->path());

    // Where the settings would go if a test let them through.
    m_realSettings = QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvellon"),
                               QStringLiteral("Quillmere"))
                         .fileName();
    m_realSettingsExisted = QFileInfo::exists(m_realSettings);
    m_realSettingsBytes = ReadAll(m_realSettings);

    const std::vector<FontTableRow> table = FontTable();
    // Guards the indexing of the first three rows just below.
    QVERIFY2(table.size() >= 3, "the configured typeface table has too few rows");
    for (size_t row = 0; row < 3; ++row)
        m_families << table[row].familyName;
    m_families.sort();
}

void TestEvents::randomEvents()
{
    const quint32 seed = EnvironmentNumber("QUILLMERE_EVENTS_SEED", DefaultSeed);
    const int count = int(EnvironmentNumber("QUILLMERE_EVENTS_COUNT", DefaultCount));
    qInfo("seed %u, %d events", seed, count);
    const std::vector<Event> events = Generate(seed, count);
    // The first run keeps no log, since the whole sequence is rarely of interest. The log is made
    // later, for the shortened sequence alone.
    const Outcome outcome = Run(events, nullptr);
    if (outcome.failedAt < 0)
        return;

    // Nothing after the failing event can matter, so the sequence is cut right behind it: a
    // failure at index 7 keeps the first 8 events.
    const std::vector<Event> failing(events.begin(), events.begin() + outcome.failedAt + 1);
    const std::vector<Event> shortest = Shrink(failing, outcome.problem.invariant);
    QStringList log;
    // The shortened sequence runs once more, now with a log that names each event and the choices
    // it made.
    const Outcome replay = Run(shortest, &log);
    QString report = QStringLiteral("seed %1, count %2: event %3 broke \"%4\": %5\n"
                                    "Shortest failing sequence (%6 events):\n")
                         .arg(seed)
                         .arg(count)
                         .arg(outcome.failedAt)
                         .arg(outcome.problem.invariant, outcome.problem.detail)
                         .arg(shortest.size());
    report += log.join(QLatin1Char('\n'));
    // A failure may depend on something the seed does not fix. The report then says that the
    // replay held, so the short sequence is not taken for proof.
    report += replay.failedAt < 0
                  ? QStringLiteral("\n  -> held on this replay")
                  : QStringLiteral("\n  -> \"%1\": %2").arg(replay.problem.invariant, replay.problem.detail);
    QFAIL(qPrintable(report));
}

// Every run starts from new settings, an empty clipboard and new windows, so the same events give
// the same result whatever ran before. Returns the index of the first failing event with its
// problem, or -1 when all of them held.
Outcome TestEvents::Run(const std::vector<Event> &events, QStringList *log)
{
    m_log = log;
    m_settings = std::make_unique<ScopedSettings>();
    m_ui = std::make_unique<UiRecorder>();
    // The picker and the message boxes open while an event is still being applied. These hooks act
    // as the user inside them, and draw from the generator seeded for that event.
    m_ui->modal = [this](QDialog &dialog) { return DrivePicker(dialog); };
    m_ui->whileMessageShown = [this] { WhileBoxOpen(); };
    m_ui->whileErrorShown = [this] { WhileBoxOpen(); };
    // Text left over from an earlier run could otherwise satisfy VerifyCopied without any copy
    // having taken place.
    QGuiApplication::clipboard()->clear();
    m_forms = std::make_unique<ScopedForms>(*m_ui, m_base->path(), m_families);
    SettleStartUp();
    Outcome outcome;
    for (size_t i = 0; i < events.size() && outcome.failedAt < 0; ++i) {
        NoteEvent(int(i), events[i].kind);
        m_eventProblem.reset();
        Apply(events[i]);
        // Repaints caused by the event are delivered before the checks, because CheckCells reads
        // the pixels on the screen.
        DeliverPosted();
        // A problem the event noted itself goes first, and the general checks are then skipped.
        // They would often describe only a consequence of it.
        if (const std::optional<Problem> problem = m_eventProblem ? m_eventProblem : Check()) {
            outcome.failedAt = int(i);
            outcome.problem = *problem;
        }
    }
    // Taken down in the reverse of the order they were built: the windows go while the recorder
    // and the settings they were using still exist.
    m_forms.reset();
    m_ui.reset();
    m_settings.reset();
    m_log = nullptr;
    return outcome;
}

// Starts a new log line. Note then adds its details to that line, so this has to come before
// Apply.
void TestEvents::NoteEvent(int index, Kind kind)
{
    if (m_log)
        m_log->append(QStringLiteral("  %1: %2").arg(index).arg(QLatin1String(NameOf(kind))));
}

void TestEvents::Note(const QString &text)
{
    if (m_log && !m_log->isEmpty())
        m_log->last() += QStringLiteral(", ") + text;
}

void TestEvents::Apply(const Event &event)
{
    // Must come before any draw. Without it an event's choices would depend on the events that ran
    // earlier, and removing one while shrinking would alter those that remain.
    m_random.seed(event.seed);
    switch (event.kind) {
    case Kind::ClickCell:
        return ClickCell(false);
    case Kind::ClickAnywhere:
        return ClickCell(true);
    case Kind::DoubleClick:
        return DoubleClick();
    case Kind::Popup:
        return Popup();
    case Kind::Arrow:
        return Arrow();
    case Kind::Scroll:
        return Scroll();
    case Kind::Type:
        return Type();
    case Kind::Tab:
        return SwitchTab();
    case Kind::Search:
        // The control's real button is clicked, not a method called, so a disabled button ignores
        // the event just as it would for a user.
        return Click(Panel()->btnSearch);
    case Kind::ClearAll:
        return Click(Panel()->btnClear);
    case Kind::ClearRadical:
        return Click(Panel()->btnClearRadical);
    case Kind::Picker:
        return Click(Panel()->btnSelect);
    case Kind::Typeface:
        return StepCombo(Panel()->cmbTypeface);
    case Kind::CodeType:
        return StepCombo(Panel()->cmbCodeType);
    case Kind::Copy:
        return Copy();
    case Kind::CopyKey:
        return CopyKey();
    case Kind::Zoom:
        return Zoom();
    case Kind::NoticeOk:
        return NoticeOk();
    case Kind::Resize:
        return Resize(Viewer());
    case Kind::Float:
        // Has no effect when the panel floats already. Half of the time the panel is also resized,
        // which is only done here, directly after it was floated.
        Panel()->setFloating(true);
        if (m_random.bounded(2))
            Resize(Panel());
        return;
    case Kind::Dock:
        return Panel()->setFloating(false);
    case Kind::ClosePanel:
        // Only the floating panel has a close box.
        if (Panel()->isFloating())
            Panel()->close();
        else
            Note(QStringLiteral("docked, no close box"));
        return;
    case Kind::Splitter:
        return Splitter();
    case Kind::Settle:
        return Settle();
    case Kind::Restart:
        return Restart();
    case Kind::Activation:
        // What the platform reports when the user switches to another program and back.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        return;
    }
}

// QTest takes a null point to mean the widget's centre. Buttons are therefore clicked in the
// middle by default, and an explicit 0,0 lands there as well.
void TestEvents::Click(QWidget *widget, const QPoint &at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

// A point in a visible cell, or past the last one.
QPoint TestEvents::CellPoint(GridCell *cell)
{
    TDrawGrid *grid = Viewer()->DrawGrid1;
    // The upper bound is exclusive, so with 8 columns this gives 0 to 8, where 8 lies just past
    // the last one. The row below likewise reaches up to two rows past the top row plus the
    // visible count, less one.
    const int col = int(m_random.bounded(quint32(grid->ColCount() + 1)));
    const int row = grid->TopRow() + int(m_random.bounded(quint32(grid->VisibleRowCount() + 2)));
    Note(QStringLiteral("cell %1,%2").arg(col).arg(row));
    if (cell)
        *cell = {row, col};
    // The column may be the one past the last, which no index names.
    const QRect first = grid->CellRect(IndexOf({row, 0}, grid->ColCount()));
    // The position is worked out from the first cell of the row by adding whole column pitches,
    // cell width plus grid line. Asking for the index of a column past the last would give the
    // first cell of the next row instead.
    return first.center() + QPoint(col * (first.width() + GridLineWidth), 0);
}

int TestEvents::CurrentIndex() const
{
    return Viewer()->CurrentIndex();
}

void TestEvents::ClickCell(bool anywhere)
{
    QWidget *viewport = Viewer()->DrawGrid1->viewport();
    if (!anywhere) {
        GridCell clicked{};
        const QPoint at = CellPoint(&clicked);
        // Worked out before the click. For a point that hits no record the answer is the index
        // current at this moment, which the click itself could change if it misbehaved.
        const int expected = ClickedRecord(clicked);
        Click(viewport, at);
        return VerifyClicked(clicked, expected);
    }
    // Such a point may fall on a grid line or in the space beside the cells, so no record is
    // predicted. The general checks after the event still apply.
    const QPoint at(int(m_random.bounded(quint32(viewport->width()))),
                    int(m_random.bounded(quint32(viewport->height()))));
    Note(QStringLiteral("at %1,%2").arg(at.x()).arg(at.y()));
    Click(viewport, at);
}

// The record a left click on a cell makes current: the cell's when it is
// listed and in view, whatever the grid's scroll; otherwise the current one.
// In view counts the rows the layout snaps to, so before a pending layout a
// row shown only in part counts too.
bool TestEvents::OnRecord(GridCell clicked) const
{
    TDrawGrid *grid = Viewer()->DrawGrid1;
    // Counted from the client height and the cell size instead of the grid's own count of visible
    // rows, in line with the note above.
    const int visible = VisibleRows(grid->ClientSize().height(), Viewer()->CellSize());
    const bool inView = clicked.row >= grid->TopRow() && clicked.row < grid->TopRow() + visible;
    // The column test is needed because a column past the last would otherwise turn into an index
    // on the next row: with 8 columns, row 2 and column 8 would become record 24, the first of row
    // 3.
    return inView && clicked.col < Viewer()->Cols && IndexOf(clicked, Viewer()->Cols) < Viewer()->ItemCount();
}

int TestEvents::ClickedRecord(GridCell clicked) const
{
    // Call this before sending the click, as its fallback is the current index at the time of the
    // call.
    return OnRecord(clicked) ? IndexOf(clicked, Viewer()->Cols) : CurrentIndex();
}

// Compared by record: a layout that runs inside a message box the click
// raised may change the columns.
void TestEvents::VerifyClicked(GridCell clicked, int expected)
{
    // A problem noted while a box was open during the click stays in place, because it came first.
    if (CurrentIndex() != expected && !m_eventProblem)
        m_eventProblem = Broken("a click selects the clicked cell", QStringLiteral("clicked %1,%2: record %3, not %4")
                                                                         .arg(clicked.col)
                                                                         .arg(clicked.row)
                                                                         .arg(CurrentIndex())
                                                                         .arg(expected));
}

void TestEvents::DoubleClick()
{
    QWidget *viewport = Viewer()->DrawGrid1->viewport();
    const QPoint at = CellPoint();
    // A double click arrives as a click, then the double click.
    Click(viewport, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    // The comparison uses whichever record is current after both clicks, so it also holds when the
    // point named no record and the selection did not move.
    VerifyCopied();
}

void TestEvents::Popup()
{
    QWidget *viewport = Viewer()->DrawGrid1->viewport();
    GridCell clicked{};
    const QPoint at = CellPoint(&clicked);
    // A right click selects as a left click does, so the menu copies the cell clicked.
    const int expected = ClickedRecord(clicked);
    // This sends the press and release only. The event that asks for a context menu is sent
    // separately below, with the same point in both viewport and screen coordinates.
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    VerifyClicked(clicked, expected);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &menuEvent);
    QMenu *menu = Viewer()->PopupMenu1;
    // The menu must already be visible when the event returns. Without this test the steps below
    // would send input to a hidden menu.
    if (!menu->isVisible()) {
        m_eventProblem = Broken("popup menu opens", QStringLiteral("no menu after a right click"));
        return;
    }
    if (Viewer()->actCopy->isEnabled() != OnRecord(clicked)) {
        m_eventProblem = Broken("the menu copies only a record clicked", QStringLiteral("コピー %1 at %2,%3")
                                                                             .arg(Viewer()->actCopy->isEnabled() ? "enabled" : "disabled")
                                                                             .arg(clicked.col)
                                                                             .arg(clicked.row));
        return;
    }
    // A click off the records leaves nothing to choose, so the menu is dismissed. On a record it
    // is dismissed one time in three and used otherwise.
    if (!OnRecord(clicked) || m_random.bounded(3) == 0) {
        Note(QStringLiteral("dismissed"));
        QTest::keyClick(menu, Qt::Key_Escape);
    } else {
        Note(QStringLiteral("コピー"));
        // The entry is hit through its rectangle in the menu, so the click takes the same path as
        // a user's and does not depend on where the entry stands.
        Click(menu, menu->actionGeometry(Viewer()->actCopy).center());
        VerifyCopied();
    }
    // Checked for both ways out, since Escape and choosing an entry must each close the menu.
    if (menu->isVisible())
        m_eventProblem = Broken("popup menu closes", QStringLiteral("the menu stayed open"));
}

void TestEvents::Arrow()
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // The four arrows stand here twice, so a plain arrow is drawn 8 times out of 14 and each of
    // the other keys once.
    static const Key keys[] = {
        {Qt::Key_Left, {}},     {Qt::Key_Right, {}},  {Qt::Key_Up, {}},   {Qt::Key_Down, {}},
        {Qt::Key_Left, {}},     {Qt::Key_Right, {}},  {Qt::Key_Up, {}},   {Qt::Key_Down, {}},
        {Qt::Key_PageDown, {}}, {Qt::Key_PageUp, {}}, {Qt::Key_Home, {}}, {Qt::Key_End, {}},
        {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier},
    };
    const Key &key = keys[m_random.bounded(quint32(std::size(keys)))];
    const QString name = QKeySequence(key.key | key.modifiers).toString();
    Note(name);
    QTest::keyClick(Viewer()->DrawGrid1, key.key, key.modifiers);
    VerifyFollowed(name);
}

// Whatever the key, the view shows the current cell afterwards. While a
// resize waits for its layout the grid's rows are not yet those the window
// will show; the layout brings the cell into view then.
void TestEvents::VerifyFollowed(const QString &key)
{
    TDrawGrid *grid = Viewer()->DrawGrid1;
    auto *layout = Viewer()->findChild<SettledAction *>();
    // An empty list has no current cell to follow. Without the layout action there is no telling
    // whether a layout is pending, so nothing is judged then either.
    if (Viewer()->FontDataList().empty() || !layout || layout->Pending())
        return;
    const int row = grid->RowOf(CurrentIndex());
    // At least one row is assumed, because a grid lower than a row would otherwise give an empty
    // range that no current row could satisfy.
    const int visible = std::max(1, VisibleRows(grid->ClientSize().height(), Viewer()->CellSize()));
    // With top row 4 and 5 visible rows, rows 4 to 8 pass, while 3 and 9 are reported.
    if ((row < grid->TopRow() || row >= grid->TopRow() + visible) && !m_eventProblem)
        m_eventProblem = Broken("the view follows the current cell", QStringLiteral("%1: row %2, rows %3 to %4 shown")
                                                                         .arg(key)
                                                                         .arg(row)
                                                                         .arg(grid->TopRow())
                                                                         .arg(grid->TopRow() + visible - 1));
}

// Unlike a key, scrolling may leave the current cell out of view, so VerifyFollowed is not called
// here.
void TestEvents::Scroll()
{
    QWidget *viewport = Viewer()->DrawGrid1->viewport();
    if (m_random.bounded(2)) {
        // Gives -3 to 3. Zero is a valid draw and sends a wheel event that does not turn.
        const int notches = int(m_random.bounded(7u)) - 3;
        Note(QStringLiteral("wheel %1").arg(notches));
        const QPointF at = viewport->rect().center();
        // Qt counts 120 units of angle for one notch of an ordinary wheel.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        return;
    }
    QScrollBar *bar = Viewer()->DrawGrid1->verticalScrollBar();
    // The added 1 makes the maximum reachable. It also keeps the bound above zero when everything
    // fits and the bar has no range.
    const int value = bar->minimum() + int(m_random.bounded(quint32(bar->maximum() - bar->minimum() + 1)));
    Note(QStringLiteral("bar to %1").arg(value));
    bar->setValue(value);
}

void TestEvents::Type()
{
    // The entries mix hiragana, full and half width katakana, kanji beyond FFFF, Latin text,
    // punctuation and a blank. None may be empty, because the first character of the text is read
    // below.
    static const char *const texts[] = {"か", "かん", "カン", "ｶﾝ",   "し", "シツ", "han", "yi", "・？！", "「」",
                                        "𠮟", "𩸽る", "かみ", "らん", "く", "ge",   "!!",  " ",  "ﾗﾝ"};
    QLineEdit *reading = Panel()->edtYomi;
    if (m_random.bounded(2)) {
        Note(QStringLiteral("over all"));
        // With all of it selected, the input that follows replaces the old reading; otherwise it
        // is added at the cursor.
        reading->selectAll();
    }
    // Four of the six values have a case of their own, which leaves two in six for ordinary
    // typing.
    switch (m_random.bounded(6)) {
    case 0: {
        const int count = 1 + int(m_random.bounded(4u));
        Note(QStringLiteral("backspace x%1").arg(count));
        for (int i = 0; i < count; ++i)
            QTest::keyClick(reading, Qt::Key_Backspace);
        return;
    }
    case 1:
        Note(QStringLiteral("select all, delete"));
        QTest::keyClick(reading, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(reading, Qt::Key_Delete);
        return;
    case 2: {
        const QString text = QString::fromUtf8(texts[m_random.bounded(quint32(std::size(texts)))]);
        // One time in four the text is committed 200 times over in a single step, so かん arrives as
        // 400 characters at once.
        const int repeat = m_random.bounded(4) == 0 ? 200 : 1;
        Note(QStringLiteral("long %1 x%2").arg(text).arg(repeat));
        QInputMethodEvent commit;
        commit.setCommitString(text.repeated(repeat));
        QCoreApplication::sendEvent(reading, &commit);
        return;
    }
    case 3:
        Note(QStringLiteral("Enter"));
        QTest::keyClick(reading, Qt::Key_Return);
        return;
    default: {
        const QString text = QString::fromUtf8(texts[m_random.bounded(quint32(std::size(texts)))]);
        Note(QStringLiteral("\"%1\"").arg(text));
        // Kana and kanji arrive from the input method, Latin text as keys.
        if (text.front().unicode() < 0x80) {
            QTest::keyClicks(reading, text);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(reading, &commit);
        }
        return;
    }
    }
}

void TestEvents::SwitchTab()
{
    QTabBar *tabs = Panel()->PageControl1->tabBar();
    const int tab = int(m_random.bounded(quint32(tabs->count())));
    Note(tabs->tabText(tab));
    // The rectangle is in the tab bar's own coordinates, which is why the click goes to the bar
    // and not to the tab widget.
    Click(tabs, tabs->tabRect(tab).center());
}

void TestEvents::StepCombo(QComboBox *combo)
{
    const Qt::Key key = m_random.bounded(2) ? Qt::Key_Down : Qt::Key_Up;
    // The key goes to the closed box, so the choice changes by one step. At either end of the list
    // it may stay as it is.
    QTest::keyClick(combo, key);
    // Noted after the key so that the log shows the entry arrived at.
    Note(QStringLiteral("%1 -> \"%2\"").arg(QKeySequence(key).toString(), combo->currentText()));
}

void TestEvents::Copy()
{
    Click(Panel()->btnClipboard);
    VerifyCopied();
}

void TestEvents::CopyKey()
{
    QTest::keyClick(Viewer()->DrawGrid1, Qt::Key_C, Qt::ControlModifier);
    VerifyCopied();
}

// Ctrl with + - 0, or Ctrl + wheel; a new size keeps the current cell in view.
void TestEvents::Zoom()
{
    TDrawGrid *grid = Viewer()->DrawGrid1;
    // Remembered because a key at the limit of the range, or a wheel that does not turn, may leave
    // the size unchanged.
    const int before = Viewer()->CellSize();
    static const Qt::Key keys[] = {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_0};
    if (m_random.bounded(2)) {
        const Qt::Key key = keys[m_random.bounded(quint32(std::size(keys)))];
        Note(QKeySequence(key | Qt::ControlModifier).toString());
        QTest::keyClick(grid, key, Qt::ControlModifier);
    } else {
        // Gives -2 to 2, again with zero among the values.
        const int notches = int(m_random.bounded(5u)) - 2;
        Note(QStringLiteral("ctrl+wheel %1").arg(notches));
        const QPointF at = grid->viewport()->rect().center();
        QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &wheel);
    }
    const int size = Viewer()->CellSize();
    // The height of the drawn cells must match the new size at once, without waiting for a pending
    // layout.
    if ((size < SmallestCellSize || size > LargestCellSize || grid->CellRect(0).height() != RowHeightFor(size)) &&
        !m_eventProblem)
        m_eventProblem = Broken("cells of the size chosen", QStringLiteral("size %1, cell height %2")
                                                                .arg(size)
                                                                .arg(grid->CellRect(0).height()));
    // Only a real change has to bring the current cell back into view. If the size stayed the
    // same, an earlier scroll may have left that cell out of sight.
    if (size != before)
        VerifyFollowed(QStringLiteral("cell size"));
}

void TestEvents::VerifyCopied()
{
    // With an empty list there is no character to expect, and the clipboard may hold whatever an
    // earlier copy left there.
    if (Viewer()->FontDataList().empty())
        return;
    const int index = CurrentIndex();
    if (index < 0 || index >= int(Viewer()->FontDataList().size()))
        return; // the list checks report it
    const QString expected = Viewer()->FontDataList()[size_t(index)].CharStr;
    // The notice is looked at only once the text is right, and only while the user has not
    // switched it off.
    if (QGuiApplication::clipboard()->text() != expected)
        m_eventProblem = Broken("copy puts the current character on the clipboard",
                                QStringLiteral("clipboard \"%1\", current record %2 has \"%3\"")
                                    .arg(QGuiApplication::clipboard()->text())
                                    .arg(index)
                                    .arg(expected));
    else if (Notice()->Wanted() && !Notice()->isVisible())
        m_eventProblem = Broken("copy shows the notice", QStringLiteral("notice hidden"));
}

void TestEvents::NoticeOk()
{
    if (!Notice()->isVisible()) {
        Note(QStringLiteral("no notice"));
        return;
    }
    // Ticking the box one time in three switches the notice off for later copies. CheckFiles then
    // compares that choice with the stored setting.
    if (m_random.bounded(3) == 0) {
        Note(QStringLiteral("ticked"));
        Click(Notice()->chkNeverAgain);
    }
    Click(Notice()->btnOK);
}

void TestEvents::Resize(QWidget *window)
{
    const QSize smallest = window->minimumSize();
    // A widget without a maximum of its own reports a huge one, so the size is capped at 1600 by
    // 1200 to stay within reason.
    const QSize largest(std::min(window->maximumWidth(), 1600), std::min(window->maximumHeight(), 1200));
    QSize size;
    // The smallest and the largest size each come up one time in five, as limits are where layouts
    // tend to break. The rest falls anywhere between, both ends included.
    switch (m_random.bounded(5)) {
    case 0:
        size = smallest;
        break;
    case 1:
        size = largest;
        break;
    default:
        size = QSize(smallest.width() + int(m_random.bounded(quint32(largest.width() - smallest.width() + 1))),
                     smallest.height() + int(m_random.bounded(quint32(largest.height() - smallest.height() + 1))));
    }
    Note(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    window->resize(size);
}

void TestEvents::Splitter()
{
    // The dock separator's drag, as the main window's layout carries it out.
    const int width = 50 + int(m_random.bounded(quint32(std::max(1, Viewer()->width() - 100))));
    Note(QStringLiteral("panel %1 wide").arg(width));
    // The width is a request, which Qt fits to the minimum and maximum sizes of the docks.
    Viewer()->resizeDocks({Panel()}, {width}, Qt::Horizontal);
}

// The layout a resize or a docking change waits for; it keeps the current
// record current whatever the new number of columns.
void TestEvents::Settle()
{
    const int before = CurrentIndex();
    // RunPendingLayout returns whether there was a layout to run, so the log tells a real layout
    // from an event that did nothing.
    Note(Viewer()->RunPendingLayout() ? QStringLiteral("laid out") : QStringLiteral("nothing pending"));
    const int after = CurrentIndex();
    // Not compared for an empty list, where no record is current.
    if (!Viewer()->FontDataList().empty() && after != before && !m_eventProblem)
        m_eventProblem =
            Broken("a layout keeps the current record", QStringLiteral("record %1 became %2").arg(before).arg(after));
}

// A message box runs an event loop of its own until it is answered, and the
// layout a resize waits for may run in it.
void TestEvents::WhileBoxOpen()
{
    // The draw comes from the generator of the event that raised the box, so a replay answers the
    // box in the same way.
    if (m_random.bounded(3) != 0)
        return;
    Note(QStringLiteral("while a box is open"));
    Settle();
}

void TestEvents::Restart()
{
    // The old windows must be gone before the new ones are built; assigning directly would create
    // the new set first. Settings and recorder live on, so the new windows start from what the old
    // ones stored, and CheckFiles sees whether the two agree.
    m_forms.reset();
    m_forms = std::make_unique<ScopedForms>(*m_ui, m_base->path(), m_families);
    SettleStartUp();
}

// The user inside the modal picker: pages, radicals, 戻る, the main window
// resized behind it, then OK, キャンセル or the close box.
int TestEvents::DrivePicker(QDialog &dialog)
{
    dialog.show();
    auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("PageControl1"));
    const int steps = 1 + int(m_random.bounded(6u));
    for (int step = 0; step < steps; ++step) {
        // Of the eleven values, 10 is a key, 0 a resize and 1 a layout behind the dialog. On the
        // first page 2 to 9 pick a stroke count; on any other page 2 and 3 go back and 4 to 9 pick
        // a radical.
        const quint32 choice = m_random.bounded(11u);
        if (choice == 10) {
            // Return does not answer the picker; Escape cancels it.
            const Qt::Key key = m_random.bounded(2) ? Qt::Key_Escape : Qt::Key_Return;
            Note(QKeySequence(key).toString());
            QTest::keyClick(&dialog, key);
            // One comparison covers both keys: it is true for Escape with the dialog still
            // visible, and for Return with the dialog gone.
            if (dialog.isVisible() == (key == Qt::Key_Escape) && !m_eventProblem)
                m_eventProblem = Broken("Escape cancels the picker, Return does not close it",
                                        QKeySequence(key).toString());
            // The dialog has been answered, so no further step or button may follow.
            if (key == Qt::Key_Escape)
                return dialog.result();
        } else if (choice == 0) {
            Note(QStringLiteral("resize behind"));
            Resize(Viewer());
        } else if (choice == 1) {
            Note(QStringLiteral("behind"));
            Settle();
        } else if (pages->currentIndex() == 0) {
            const int strokes = 1 + int(m_random.bounded(17u));
            Note(QStringLiteral("page %1").arg(strokes));
            Click(dialog.findChild<QToolButton *>(QStringLiteral("spdbtn%1").arg(strokes)));
        } else if (choice < 4) {
            Note(QStringLiteral("戻る"));
            Click(Picker()->btnBack);
        } else {
            // Taken from the page in front only, as a button on a hidden page could not be clicked
            // by a user.
            const QList<QRadioButton *> radios = pages->currentWidget()->findChildren<QRadioButton *>();
            QRadioButton *radio = radios.at(qsizetype(m_random.bounded(quint32(radios.size()))));
            Note(radio->objectName());
            Click(radio);
        }
        // Looked at after every step, since a second checked radical could appear on the way and
        // be gone again by the time the picker closes.
        CheckPicker(QStringLiteral("inside the picker"));
    }
    switch (m_random.bounded(3)) {
    case 0:
        Note(QStringLiteral("OK"));
        Click(Picker()->btnOK);
        break;
    case 1:
        Note(QStringLiteral("キャンセル"));
        Click(Picker()->btnCancel);
        break;
    default:
        Note(QStringLiteral("closed"));
        dialog.close();
    }
    // Whichever of the three ways was taken, the dialog must be hidden before its result is handed
    // back.
    if (dialog.isVisible() && !m_eventProblem)
        m_eventProblem = Broken("the picker closes", QStringLiteral("still visible"));
    return dialog.result();
}

void TestEvents::CheckPicker(const QString &when)
{
    int checked = 0;
    // Counts over all the pages. Qt makes radio buttons exclude each other only within one parent
    // or group, so buttons on different pages need the program's help.
    for (const QRadioButton *radio : Picker()->findChildren<QRadioButton *>())
        checked += radio->isChecked() ? 1 : 0;
    if (checked > 1 && !m_eventProblem)
        m_eventProblem = Broken("at most one radical checked", QStringLiteral("%1 checked %2").arg(checked).arg(when));
}

// Runs the checks in a fixed order and returns the first problem. CheckList has to come first,
// because the info tab check uses the current index to fetch a record and relies on it being in
// range.
std::optional<Problem> TestEvents::Check()
{
    for (auto check : {&TestEvents::CheckList, &TestEvents::CheckInfoTab, &TestEvents::CheckLayout,
                       &TestEvents::CheckCells, &TestEvents::CheckControls, &TestEvents::CheckFiles}) {
        std::optional<Problem> problem = (this->*check)();
        if (problem)
            return problem;
    }
    return std::nullopt;
}

std::optional<Problem> TestEvents::CheckList()
{
    const int size = int(Viewer()->FontDataList().size());
    if (Viewer()->ItemCount() != size)
        return Broken("the grid counts the list",
                      QStringLiteral("ItemCount %1, list %2").arg(Viewer()->ItemCount()).arg(size));
    const int index = CurrentIndex();
    // For an empty list the index is left unjudged, as it points at nothing.
    if (size != 0 && (index < 0 || index >= size))
        return Broken("current index inside the list", QStringLiteral("index %1 of %2 records").arg(index).arg(size));
    // The whole list is searched, not just the current record, so one deleted record that slips
    // through a search is enough to fail.
    for (const FontDataStruct &record : Viewer()->FontDataList()) {
        if (record.Pinin == DeletedMark)
            return Broken("no deleted record listed", record.UNICODE);
    }
    return std::nullopt;
}

// Every text of the current record and its radical's picture, or nothing at all.
std::optional<Problem> TestEvents::CheckInfoTab()
{
    const int index = CurrentIndex();
    // The record is held by value here, so the pointer below stays valid for the rest of the
    // check. An empty list gives no record and every field must then be blank.
    const std::optional<FontDataStruct> record =
        Viewer()->FontDataList().empty() ? std::nullopt : std::optional(Viewer()->FontDataList().Record(size_t(index)));
    const FontDataStruct *current = record ? &*record : nullptr;
    const QList<QLineEdit *> fields = Panel()->InfoFields();
    int field = 0;
    // The fields are matched by position: InfoFields must follow the order of FontDataColumns with
    // RadicalN left out, as that column is shown as a picture and not as text.
    for (const FontDataColumn &column : FontDataColumns) {
        if (column.member == &FontDataStruct::RadicalN)
            continue;
        const QString expected = current ? current->*column.member : QString();
        const QLineEdit *box = fields.at(field++);
        if (box->text() != expected)
            return Broken("the info tab shows the current record",
                          QStringLiteral("%1 shows \"%2\", record %3 has \"%4\"")
                              .arg(box->objectName(), box->text())
                              .arg(index)
                              .arg(expected));
    }
    if (!current)
        return std::nullopt;
    bool ok = false;
    const int radical = current->RadicalN.toInt(&ok);
    // A picture is expected for a number from 1 to 235 whose file exists. So "007" shows picture
    // 7, while "0", "1a", "236" and an empty text leave the area white, as does 8, whose file was
    // not written.
    const bool shown = ok && current->RadicalN > QStringLiteral("0") && radical >= 1 && radical <= 235 &&
                       QFileInfo::exists(m_base->filePath(QStringLiteral("Radical/bmp/info/%1.bmp").arg(radical)));
    const QColor colour = Panel()->imgRecordRadical->Canvas().pixelColor(10, 10);
    if (colour != (shown ? InfoPictureColour : White))
        return Broken("the info tab shows the current radical",
                      QStringLiteral("RadicalN \"%1\", picture %2").arg(current->RadicalN, colour.name()));
    return std::nullopt;
}

// Once no layout waits: whole rows within the limits, columns for the width.
std::optional<Problem> TestEvents::CheckLayout()
{
    TDrawGrid *grid = Viewer()->DrawGrid1;
    // A list without rows still has top row 0, hence the limit of at least 1. This holds even
    // while a layout is pending, so it is tested before the early return.
    if (grid->TopRow() < 0 || grid->TopRow() >= std::max(1, Viewer()->Rows))
        return Broken("the top row is a row of the grid",
                      QStringLiteral("top row %1 of %2").arg(grid->TopRow()).arg(Viewer()->Rows));
    auto *layout = Viewer()->findChild<SettledAction *>();
    if (!layout || layout->Pending())
        return std::nullopt;
    const QSize client = grid->ClientSize();
    // The row pitch must divide the client height exactly, or the last row would be cut off. The
    // window size goes into the message because it is what led to the height.
    if (client.height() % RowPitchFor(Viewer()->CellSize()) != 0)
        return Broken("whole rows", QStringLiteral("grid client height %1, window %2x%3")
                                        .arg(client.height())
                                        .arg(Viewer()->width())
                                        .arg(Viewer()->height()));
    if (Viewer()->height() < Viewer()->minimumHeight() || Viewer()->height() > Viewer()->maximumHeight())
        return Broken("height within the limits", QStringLiteral("%1 outside %2..%3")
                                                      .arg(Viewer()->height())
                                                      .arg(Viewer()->minimumHeight())
                                                      .arg(Viewer()->maximumHeight()));
    // Worked out afresh from the client size, the length of the list and the cell size, and
    // compared with the counts the window keeps.
    const GridGeometry geometry =
        GridGeometryFor(client.width(), client.height(), int(Viewer()->FontDataList().size()), Viewer()->CellSize());
    if (Viewer()->Cols != geometry.cols || Viewer()->Rows != geometry.rows)
        return Broken("the grid fits its width", QStringLiteral("%1x%2 cells in a %3 wide grid, expected %4x%5")
                                                     .arg(Viewer()->Cols)
                                                     .arg(Viewer()->Rows)
                                                     .arg(client.width())
                                                     .arg(geometry.cols)
                                                     .arg(geometry.rows));
    return std::nullopt;
}

std::optional<Problem> TestEvents::CheckControls()
{
    // Reports through m_eventProblem, which was empty on entry because Run calls the checks only
    // then. That is why the member is read back right after the call.
    CheckPicker(QStringLiteral("after it closed"));
    if (m_eventProblem)
        return m_eventProblem;
    if (Picker()->isVisible())
        return Broken("the picker closes", QString());
    // This holds after a "close panel" event as well: closing the floating panel must not make it
    // disappear for good.
    if (!Viewer()->isVisible() || !Panel()->isVisible())
        return Broken("both windows stay open", QString());
    if (!Viewer()->FontDataList().empty() && !Panel()->btnClipboard->isEnabled())
        return Broken("copy enabled with a list", QString());
    // Qt returns null when no override cursor is set. One left on its stack after a search or a
    // load would stay on screen for the whole program.
    if (QApplication::overrideCursor())
        return Broken("no wait cursor left", QString());
    if (Panel()->ProgressBar1->value() != 0)
        return Broken("progress back at 0", QString::number(Panel()->ProgressBar1->value()));
    // The radical condition is set only once its picture has loaded.
    const QColor radicalShown = Panel()->imgRadical->Canvas().pixelColor(10, 10);
    // Zero stands for no condition, and the area must then be white. All small pictures share one
    // colour, so this tells that a picture is shown but not which radical it belongs to.
    const int radical = Panel()->Conditions().radical;
    if (radicalShown != (radical == 0 ? White : SmallPictureColour))
        return Broken("the radical condition shows its picture",
                      QStringLiteral("condition %1, picture %2").arg(radical).arg(radicalShown.name()));
    // Errors as such are allowed, since the later radicals have no small picture to load. They
    // only have to carry some text.
    for (const QString &error : m_ui->errors) {
        if (error.trimmed().isEmpty())
            return Broken("errors say what failed", QStringLiteral("an empty error"));
    }
    return std::nullopt;
}

// The data files as they were, the settings where the test put them, and
// what they hold in step with the program.
std::optional<Problem> TestEvents::CheckFiles()
{
    // Reads every fixture file again after each event, which puts it among the costlier checks and
    // explains its place at the end.
    if (Snapshot(m_base->path()) != m_dataFiles)
        return Broken("data files unchanged", QString());
    if (QFileInfo::exists(m_realSettings) != m_realSettingsExisted || ReadAll(m_realSettings) != m_realSettingsBytes)
        return Broken("real settings untouched", m_realSettings);
    // A new store is opened for each check, so the values compared come from the settings and not
    // from the windows.
    const SettingsStore settings;
    // The stored value says that the notice is disabled, the reverse of Wanted. A missing value
    // means that it is wanted.
    if (Notice()->Wanted() != (settings.ReadString(SettingsKeys::DisableDialogCopy) != QLatin1String("True")))
        return Broken("the notice switch is remembered", QString());
    // An index of -1 means no typeface is chosen, so there is nothing to compare.
    if (Panel()->cmbTypeface->currentIndex() >= 0 &&
        settings.ReadString(SettingsKeys::Font).compare(Panel()->cmbTypeface->currentText(), Qt::CaseInsensitive) != 0)
        return Broken("the typeface is remembered", Panel()->cmbTypeface->currentText());
    const QString size = settings.ReadString(SettingsKeys::CellSize);
    // No stored size means that the default applies. A text that is not a number becomes 0 and so
    // counts as a mismatch with a valid size.
    if ((size.isEmpty() ? DefaultCellSize : size.toInt()) != Viewer()->CellSize())
        return Broken("the cell size is remembered", QStringLiteral("\"%1\", size %2").arg(size).arg(Viewer()->CellSize()));
    return std::nullopt;
}

namespace {

// The fill a glyph box shows around its glyph (or missing-glyph box): blue
// where any of a few points spread over it is blue, else white where any is.
QColor BoxColour(const QImage &image, const QRect &box)
{
    // Gives a grid of 25 points at the centres of equal parts: across a box 40 wide they lie at 4,
    // 12, 20, 28 and 36. Some of them should miss the strokes of the glyph.
    constexpr int Across = 5;
    QSet<QRgb> seen;
    for (int i = 0; i < Across; ++i) {
        for (int j = 0; j < Across; ++j)
            seen.insert(image.pixel(box.left() + box.width() * (2 * i + 1) / (2 * Across),
                                    box.top() + box.height() * (2 * j + 1) / (2 * Across)));
    }
    // The order matters: a box where both colours are found counts as blue, so white pixels in it
    // do not hide the fill.
    for (const QColor &fill : {Blue, White}) {
        if (seen.contains(fill.rgb()))
            return fill;
    }
    // Neither fill was found, so some sampled colour is returned for the failure message. The set
    // cannot be empty, as 25 points were read.
    return QColor(*seen.begin());
}

} // namespace

// The pixels the window really shows (partial repaints included): a yellow
// band over a blue box for the current record, over a white one for the
// others, and plain white past the end of the list.
std::optional<Problem> TestEvents::CheckCells()
{
    const QImage shown = Viewer()->screen()->grabWindow(Viewer()->winId()).toImage();
    TDrawGrid *grid = Viewer()->DrawGrid1;
    const int size = int(Viewer()->FontDataList().size());
    const int current = CurrentIndex();
    // Stops at the last row of the grid or of the view, whichever comes first.
    const int lastRow = std::min(grid->RowCount() - 1, grid->TopRow() + grid->VisibleRowCount() - 1);
    for (int row = grid->TopRow(); row <= lastRow; ++row) {
        for (int col = 0; col < grid->ColCount(); ++col) {
            const int index = IndexOf({row, col}, Viewer()->Cols);
            const QRect cell = grid->CellRect(index);
            // A column that reaches past the right edge is only partly on screen, and its sample
            // points might lie outside the grid.
            if (cell.right() >= grid->viewport()->width())
                continue;
            // The picture shows the whole window, so the cell's corner is converted from viewport
            // to window coordinates.
            const QPoint topLeft = grid->viewport()->mapTo(Viewer(), cell.topLeft());
            const QColor band = shown.pixelColor(topLeft + QPoint(1, 1));
            // The code band is cut off the top, because its yellow is checked separately and does
            // not belong to the glyph's box.
            const QColor box = BoxColour(shown, QRect(topLeft, cell.size()).adjusted(0, CodeBandHeight, 0, 0));
            // With 50 records and record 12 current, cell 12 must show yellow over blue, cell 13
            // yellow over white, and cell 50 white over white.
            const QColor wantedBand = index < size ? QColor(255, 255, 0) : White;
            const QColor wantedBox = index >= size ? White : index == current ? Blue : White;
            if (band != wantedBand || box != wantedBox)
                return Broken("cells show the list and the current record",
                              QStringLiteral("cell %1,%2 (record %3 of %4, current %5) shows band %6 over %7")
                                  .arg(col)
                                  .arg(row)
                                  .arg(index)
                                  .arg(size)
                                  .arg(current)
                                  .arg(band.name(), box.name()));
        }
    }
    return std::nullopt;
}

// Delta debugging: drop ever smaller chunks while the rest still breaks the
// same invariant.
std::vector<Event> TestEvents::Shrink(std::vector<Event> events, const QString &invariant)
{
    // Counted in events replayed, not in runs. 600 failing events get the minimum of 2000, 5000
    // get 10000. The last replay may overdraw it, since the budget is only tested before each one.
    int budget = std::max(ShrinkBudget, 2 * int(events.size()));
    const auto fails = [&](const std::vector<Event> &candidate) {
        budget -= int(candidate.size());
        // A replay that fails in another way does not count, or the search could drift to a
        // different failure. One that passes has an empty invariant and does not match either.
        return Run(candidate, nullptr).problem.invariant == invariant;
    };
    size_t chunks = 2;
    while (events.size() >= 2 && budget > 0) {
        // Rounded up so that the chunks cover the whole sequence: 10 events in 4 chunks gives
        // chunks of 3, 3, 3 and 1.
        const size_t chunk = (events.size() + chunks - 1) / chunks;
        bool reduced = false;
        for (size_t start = 0; start < events.size() && budget > 0; start += chunk) {
            std::vector<Event> rest(events.begin(), events.begin() + qsizetype(start));
            // The end of the dropped chunk is limited to the size of the sequence, as the last
            // chunk may be shorter: in the example above it starts at 9 and would end at 12.
            rest.insert(rest.end(), events.begin() + qsizetype(std::min(start + chunk, events.size())), events.end());
            if (!rest.empty() && fails(rest)) {
                events = rest;
                // The next pass works on a shorter sequence, so one chunk fewer keeps the chunk
                // size about the same. The loop over the old positions must end here, because
                // events has just changed.
                chunks = std::max<size_t>(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // Single events were tried one by one and none could be dropped, so the sequence
            // cannot get shorter this way.
            if (chunk == 1)
                break;
            // Halves the chunks for the next pass, with no more chunks than there are events. 10
            // events go from 2 chunks to 4, then 8, then 10 of one event each.
            chunks = std::min(chunks * 2, events.size());
        }
    }
    return events;
}

QTEST_MAIN(TestEvents)
#include "tst_events.moc"
