#include "QuillmereSearch.h"
#include "Application.h"
#include "FontData.h"
#include "FontTable.h"
#include "Fonts.h"
#include "PictureBox.h"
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
#include <algorithm>
#include <functional>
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

// Runs an action when the scope is left by an error; the action's own error
// is shown rather than thrown while another one is in flight.
class OnFailure
{
public:
    OnFailure(Application &application, std::function<void()> action)
        : m_application(application), m_action(std::move(action)) {}
    ~OnFailure()
    {
        if (!m_dismissed)
            m_application.Guard(m_action);
    }
    OnFailure(const OnFailure &) = delete;
    OnFailure &operator=(const OnFailure &) = delete;
    void Dismiss() { m_dismissed = true; }

private:
    Application &m_application;
    std::function<void()> m_action;
    bool m_dismissed = false;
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
    // Enter after typing a reading searches, as the button does.
    connect(edtYomi, &QLineEdit::returnPressed, this, m_app.Guarded([this] { btnSearchClick(); }));
    connect(btnClipboard, &QPushButton::clicked, this, m_app.Guarded([this] { btnClipboardClick(); }));
    connect(btnSelect, &QPushButton::clicked, this, m_app.Guarded([this] { btnSelectClick(); }));
    connect(btnClearRadical, &QPushButton::clicked, this, m_app.Guarded([this] { btnClearRadicalClick(); }));
}

void TfmSearch::ReadStartupSettings(const SettingsStore &settings)
{
    if (settings.ReadString(SettingsKeys::SelectType) == SelectTypeAll)
        chkAllTypefaces->setChecked(true);
    else
        chkAllTypefacesClick();
}

void TfmSearch::SearchIfTypefaceChosen()
{
    if (!cmbTypeface->currentText().isEmpty())
        btnSearchClick();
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
    // The grid keeps its list until the search is over, so nothing that runs
    // meanwhile sees half a result.
    std::vector<FontDataStruct> found;
    {
        const CursorOverride hourglass(Qt::WaitCursor);
        ScanProgress progress(ProgressBar1, m_app);
        // An error while opening leaves the last result as it was.
        CharacterSearch search(m_place.DatabaseFolder(), DatabaseTableName, conditions, CharacterTable,
                               [&progress](int done, int total) { progress.Show(done, total); });
        // A scan cut short leaves no half list behind, so grid and list agree.
        OnFailure discardPartialList(m_app, [this] {
            PublishResult({});
            ShowResultCount(0);
        });
        found = search.Collect();
        discardPartialList.Dismiss();
        ShowResultCount(found.size());
        if (found.empty())
            ShowNoMatch();
        else
            btnClipboard->setEnabled(true);
    }
    PublishResult(std::move(found));
}

SearchConditions TfmSearch::Conditions() const
{
    return {edtYomi->text(), m_radical, StrokeCountOf(cmbStroke->currentText()).value_or(0),
            cmbCodeType->currentIndex()};
}

// The copy takes the record the grid shows next, none while it shows none.
void TfmSearch::PublishResult(std::vector<FontDataStruct> records)
{
    if (records.empty())
        btnClipboard->setEnabled(false);
    m_current.reset();
    emit SearchFinished(std::make_shared<const std::vector<FontDataStruct>>(std::move(records)));
}

void TfmSearch::ShowResultCount(size_t count)
{
    lblResultCount->setText(QStringLiteral("%1 件").arg(QLocale(QLocale::Japanese).toString(count)));
}

void TfmSearch::ShowNoMatch()
{
    {
        // The message is answered with the pointer, not under the hourglass.
        const CursorOverride pointer(Qt::ArrowCursor);
        m_app.MessageBox(QStringLiteral("条件に符合する文字がありません"), MessageCaption, MB_ICONINFORMATION);
    }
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
    cmbStroke->setCurrentIndex(-1);
    cmbStroke->clearEditText();
}
