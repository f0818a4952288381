#include "QuillmereSearch.h"
#include "Application.h"
#include "FontData.h"
#include "FontTable.h"
#include "Fonts.h"
#include "CharacterLinks.h"
#include "PictureBox.h"
#include "RadicalTable.h"
#include "ScanProgress.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <optional>

namespace {

const QString SelectTypeAll = QStringLiteral("すべて");

// A cursor shown over all the program's windows for the object's life.
class CursorOverride
{
public:
    explicit CursorOverride(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~CursorOverride() { QApplication::restoreOverrideCursor(); }
    CursorOverride(const CursorOverride &) = delete;
    CursorOverride &operator=(const CursorOverride &) = delete;
};

// The stroke count the stroke box's text gives, picked or typed, blanks
// around it aside: 0 (none) for no text; none for text that is no count of
// 1 to 999. Digits typed full-width through an input method count as well.
std::optional<int> StrokeCountOf(const QString &text)
{
    constexpr int MaxDigits = 3;
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return 0;
    if (digits.size() > MaxDigits)
        return std::nullopt;
    int strokes = 0;
    for (const QChar c : digits) {
        if (!c.isDigit())
            return std::nullopt;
        strokes = strokes * 10 + c.digitValue();
    }
    return strokes > 0 ? std::optional<int>(strokes) : std::nullopt;
}

QString CountText(size_t count)
{
    return QStringLiteral("%1 件").arg(QLocale(QLocale::Japanese).toString(count));
}

// The radical as the status names it: the Kangxi radical's character (艸 for
// 140), a variant form by its radical's with its own number.
QString RadicalText(int radical)
{
    // A sign's compatibility form is its radical's character (⼀ 一).
    const auto character = [](int kangxi) {
        const char32_t sign = KangxiRadicalSign(kangxi);
        return QString::fromUcs4(&sign, 1).normalized(QString::NormalizationForm_KC);
    };
    if (IsKangxiRadical(radical))
        return character(radical);
    const int kangxi = KangxiRadicalOf(radical);
    return kangxi ? QStringLiteral("%1 (%2)").arg(character(kangxi)).arg(radical) : QString::number(radical);
}

// What a search asked, as the status bar says it: "読み: かつ　部首: 艸　画数: 12".
QString ConditionsText(const SearchConditions &conditions)
{
    QStringList asked;
    if (const QString reading = conditions.reading.simplified(); !reading.isEmpty())
        asked << QStringLiteral("読み: %1").arg(reading);
    if (conditions.radical)
        asked << QStringLiteral("部首: %1").arg(RadicalText(conditions.radical));
    if (conditions.strokes)
        asked << QStringLiteral("画数: %1").arg(conditions.strokes);
    if (const QString parts = conditions.parts.simplified(); !parts.isEmpty())
        asked << QStringLiteral("部品: %1").arg(parts);
    return asked.isEmpty() ? QStringLiteral("条件なし") : asked.join(QChar(u'\u3000'));
}

const QString FirstStepHint = QStringLiteral("まず「検索」タブの「書体」で書体を選択してください。選ぶとすべての文字を一覧します");
const QString CancelledStatus = QStringLiteral("検索を取り消しました。一覧は前のままです");

} // namespace

TfmSearch::TfmSearch(const DataPlace &place, Application &application, const FontFamilySource &fonts,
                     QWidget *parent)
    : QDockWidget(parent)
    , m_place(place)
    , m_app(application)
    , m_fonts(fonts)
{
    BuildForm();
    ConnectHandlers();
    for (PictureBox *picture : {imgGlyph, imgRadical, imgRecordRadical, imgCopied})
        picture->Clear();
}

TfmSearch::~TfmSearch() = default;

void TfmSearch::ConnectHandlers()
{
    connect(chkAllTypefaces, &QCheckBox::toggled, this, m_app.Guarded([this] { chkAllTypefacesClick(); }));
    connect(cmbTypeface, &QComboBox::activated, this, m_app.Guarded([this] { cmbTypefaceChange(); }));
    connect(cmbTypeface, &QComboBox::currentTextChanged, this, &TfmSearch::TypefaceChanged);
    connect(btnClear, &QPushButton::clicked, this, m_app.Guarded([this] { btnClearClick(); }));
    connect(btnSearch, &QPushButton::clicked, this, m_app.Guarded([this] { btnSearchClick(); }));
    // Enter after typing a condition searches, as the button does.
    for (QLineEdit *box : {edtYomi, edtParts, cmbStroke->lineEdit()})
        connect(box, &QLineEdit::returnPressed, this, m_app.Guarded([this] { btnSearchClick(); }));
    connect(lnkRelations, &CharacterLinks::Picked, this, [this](const QString &character) {
        m_app.Guard([&] { LookUp(character); });
    });
    connect(lnkParts, &CharacterLinks::Picked, this, &TfmSearch::AddPart);
    connect(btnClipboard, &QPushButton::clicked, this, m_app.Guarded([this] { btnClipboardClick(); }));
    connect(btnSelect, &QPushButton::clicked, this, m_app.Guarded([this] { btnSelectClick(); }));
    connect(btnClearRadical, &QPushButton::clicked, this, m_app.Guarded([this] { btnClearRadicalClick(); }));
}

void TfmSearch::ReadStartupSettings(const SettingsStore &settings)
{
    // Parts data that cannot be read costs only the 部品 box.
    m_app.Guard([this] { ReadParts(); });
    if (settings.ReadString(SettingsKeys::SelectType) == SelectTypeAll)
        chkAllTypefaces->setChecked(true);
    else
        chkAllTypefacesClick();
}

void TfmSearch::SearchIfTypefaceChosen()
{
    if (cmbTypeface->currentText().isEmpty())
        emit StatusChanged(FirstStepHint);
    else
        btnSearchClick();
}

void TfmSearch::ReadParts()
{
    const QString path = PartsFileIn(m_place.DatabaseFolder());
    edtParts->setEnabled(false);
    edtParts->setPlaceholderText(QString::fromUtf16(NoPartsDataText));
    edtParts->setToolTip(NoPartsDataMessage(path));
    // The index the searches by parts share.
    m_parts = PartsIndex::Shared(path);
    if (m_parts->IsEmpty())
        return;
    edtParts->setEnabled(true);
    edtParts->setPlaceholderText(QStringLiteral("例: 石 竒"));
    edtParts->setToolTip(QStringLiteral("字の部品を一つ以上 (例: 石 竒、氵 可)。そのすべてを持つ字を探します"));
}

namespace {

// The list entry of the remembered typeface, or -1. Qt names a family in the
// language of the session (IPAmj明朝 in Japanese, IPAmjMincho elsewhere), so
// the name remembered in one language is looked up under all of the
// typeface's names. Whole texts, letter case ignored (MatchFixedString).
int RememberedEntry(const QComboBox &list, const std::vector<FontTableRow> &table, const QString &remembered)
{
    const int entry = list.findText(remembered, Qt::MatchFixedString);
    if (entry >= 0 || remembered.isEmpty())
        return entry;
    for (const FontTableRow &row : table) {
        const QStringList names = {row.displayName, row.familyName};
        if (!names.contains(remembered, Qt::CaseInsensitive))
            continue;
        for (const QString &name : names) {
            if (const int other = list.findText(name, Qt::MatchFixedString); other >= 0)
                return other;
        }
    }
    return -1;
}

} // namespace

void TfmSearch::chkAllTypefacesClick()
{
    const std::vector<FontTableRow> table = FontTable();
    const QString remembered = SettingsStore().ReadString(SettingsKeys::Font);
    cmbTypeface->clear();
    cmbTypeface->addItems(InstalledTypefaces(table, InstalledFontFamilies(m_fonts)));
    cmbTypeface->setCurrentIndex(RememberedEntry(*cmbTypeface, table, remembered));
}

void TfmSearch::cmbTypefaceChange()
{
    SettingsStore().WriteString(SettingsKeys::Font, cmbTypeface->currentText());
    // The first pick, where no typeface was remembered, lists what a start with one lists.
    if (!m_anySearchRun)
        btnSearchClick();
}

void TfmSearch::btnSearchClick()
{
    if (cmbTypeface->currentIndex() == -1) {
        m_app.MessageBox(QStringLiteral("書体を選択してください"), MessageCaption, MB_ICONWARNING);
        return;
    }
    // A count that cannot be one would otherwise restrict nothing and list everything.
    if (!StrokeCountOf(cmbStroke->currentText())) {
        m_app.MessageBox(QStringLiteral("総画数 \"%1\" は画数として読めません (1 から 999 までの数を入れてください)")
                                    .arg(cmbStroke->currentText().trimmed()),
                                MessageCaption, MB_ICONWARNING);
        return;
    }
    const SearchConditions conditions = Conditions();
    m_anySearchRun = true;
    std::optional<RecordList> found = Scan(conditions);
    if (!found) {
        emit StatusChanged(CancelledStatus);
        return;
    }
    ShowResultCount(found->size());
    emit StatusChanged(QStringLiteral("%1 — %2").arg(ConditionsText(conditions), CountText(found->size())));
    if (found->empty())
        ShowNoMatch();
    else
        btnClipboard->setEnabled(true);
    PublishResult(std::move(*found));
}

// The grid keeps its list until the scan is over, so nothing that runs
// meanwhile sees half a result; a cancelled scan leaves it as it was.
std::optional<RecordList> TfmSearch::Scan(const SearchConditions &conditions)
{
    const CursorOverride hourglass(Qt::WaitCursor);
    ScanProgress progress(ProgressBar1, m_app, btnCancel);
    try {
        // An error while opening leaves the last result as it was.
        CharacterSearch search(m_place.DatabaseFolder(), DatabaseTableName, conditions, CharacterTable,
                               [&progress](int done, int total) { progress.Show(done, total); });
        try {
            return search.Collect(m_published.lock().get());
        } catch (const ScanCancelled &) {
            throw;
        } catch (...) {
            // A scan cut short leaves no half list behind, so grid and list agree.
            PublishResult({});
            ShowResultCount(0);
            emit StatusChanged(QStringLiteral("%1 — 検索できませんでした").arg(ConditionsText(conditions)));
            throw;
        }
    } catch (const ScanCancelled &) {
        return std::nullopt;
    }
}

SearchConditions TfmSearch::Conditions() const
{
    SearchConditions conditions;
    conditions.reading = edtYomi->text();
    conditions.radical = m_radical;
    conditions.strokes = StrokeCountOf(cmbStroke->currentText()).value_or(0);
    conditions.codeType = cmbCodeType->currentIndex();
    conditions.parts = edtParts->isEnabled() ? edtParts->text() : QString();
    return conditions;
}

void TfmSearch::LookUp(const QString &character)
{
    edtYomi->setText(character);
    btnSearchClick();
}

void TfmSearch::AddPart(const QString &part)
{
    const QString typed = edtParts->text().trimmed();
    edtParts->setText(typed.isEmpty() ? part : typed + QLatin1Char(' ') + part);
}

// The copy takes the record the grid shows next, none while it shows none.
void TfmSearch::PublishResult(RecordList records)
{
    if (records.empty())
        btnClipboard->setEnabled(false);
    m_current.reset();
    const SharedRecords published = std::make_shared<const RecordList>(std::move(records));
    m_published = published;
    emit SearchFinished(published);
}

void TfmSearch::ShowResultCount(size_t count)
{
    lblResultCount->setText(CountText(count));
}

void TfmSearch::ShowNoMatch()
{
    m_app.MessageBox(QStringLiteral("条件に符合する文字がありません"), MessageCaption, MB_ICONINFORMATION);
    ClearDetails();
    btnClipboard->setEnabled(false);
}

void TfmSearch::btnSelectClick()
{
    emit RadicalPickWanted();
}

void TfmSearch::TakeRadicalPick(const RadicalPick &pick)
{
    const QString path = m_place.ChoicePicturePath(pick.pictureNo);
    if (pick.radical == 0 || path.isEmpty()) {
        btnClearRadicalClick();
        return;
    }
    // The condition follows only once its picture has loaded.
    imgRadical->LoadFromFile(path);
    m_radical = pick.radical;
}

void TfmSearch::btnClearRadicalClick()
{
    m_radical = 0;
    imgRadical->Clear();
}

void TfmSearch::btnClearClick()
{
    btnClearRadicalClick();
    edtYomi->clear();
    edtParts->clear();
    cmbStroke->setCurrentIndex(-1);
    cmbStroke->clearEditText();
}
