#include "QuillmereSearch.h"
#include "Application.h"
#include "CharacterSearch.h"
#include "FontData.h"
#include "FontTable.h"
#include "FilePaths.h"
#include "Fonts.h"
#include "PictureBox.h"
#include "QuillmereRadical.h"
#include "QuillmereViewer.h"
#include "ScanProgress.h"
#include "SettingsStore.h"
#include "dlCopy.h"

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

TfmSearch *fmSearch = nullptr;
QString BaseDir;
QString RadicalCondition;
QString StrokeCondition;
int CodeType = CodeTypeUnicode;

namespace {

const QString DatabaseTableName = QStringLiteral("Data.dbf");
const QString SelectTypeAll = QStringLiteral("すべて");
const QString SelectTypeMaker = QStringLiteral("Veltype");
const QString CopyNoticeOff = QStringLiteral("True");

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
    explicit OnFailure(std::function<void()> action)
        : m_action(std::move(action)) {}
    ~OnFailure()
    {
        if (!m_dismissed)
            Application::Guard(m_action);
    }
    OnFailure(const OnFailure &) = delete;
    OnFailure &operator=(const OnFailure &) = delete;
    void Dismiss() { m_dismissed = true; }

private:
    std::function<void()> m_action;
    bool m_dismissed = false;
};

// A stroke count as the condition holds it: two digits at least ("07"), as
// the items give it; empty for anything but a count of one or more. Digits
// typed full-width through an input method count as well.
QString StrokeConditionOf(const QString &text)
{
    constexpr int MaxDigits = 4;
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > MaxDigits)
        return QString();
    int strokes = 0;
    for (const QChar c : digits) {
        if (!c.isDigit())
            return QString();
        strokes = strokes * 10 + c.digitValue();
    }
    return strokes > 0 ? QStringLiteral("%1").arg(strokes, 2, 10, QLatin1Char('0')) : QString();
}

} // namespace

TfmSearch::TfmSearch(QWidget *parent)
    : QDockWidget(parent)
{
    fmSearch = this;
    BuildForm();
    ConnectHandlers();
    ConnectViewer();
    // An error while setting up (a bad setting) skips the rest of the set-up,
    // not the panel: it stays usable and the program starts.
    Application::Guard([this] { FormCreate(); });
}

TfmSearch::~TfmSearch() = default;

void TfmSearch::ConnectHandlers()
{
    connect(CheckBox1, &QCheckBox::toggled, this, Guarded([this] { CheckBox1Click(); }));
    connect(cmbTypeface, &QComboBox::activated, this, Guarded([this] { cmbTypefaceChange(); }));
    connect(cmbCodeType, &QComboBox::activated, this, Guarded([this] { cmbCodeTypeClick(); }));
    connect(btnClear, &QPushButton::clicked, this, Guarded([this] { btnClearClick(); }));
    connect(btnSearch, &QPushButton::clicked, this, Guarded([this] { btnSearchClick(); }));
    // Enter after typing a reading searches, as the button does.
    connect(edtYomi, &QLineEdit::returnPressed, this, Guarded([this] { btnSearchClick(); }));
    connect(btnClipboard, &QPushButton::clicked, this, Guarded([this] { btnClipboardClick(); }));
    connect(btnSelect, &QPushButton::clicked, this, Guarded([this] { btnSelectClick(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    // A pick raises the click, then the change; typing raises only the change.
    connect(cmbStroke, &QComboBox::activated, this, Guarded([this] { cmbStrokeClick(); }));
    connect(cmbStroke, &QComboBox::activated, this, Guarded([this] { cmbStrokeChange(); }));
    connect(cmbStroke->lineEdit(), &QLineEdit::textEdited, this, Guarded([this] { cmbStrokeChange(); }));
}

// The grid draws in the chosen typeface, shows its current record here and
// copies through this panel; set before the first search.
void TfmSearch::ConnectViewer()
{
    fmTarget->SetDetailsView([this](const FontDataStruct &record) { ShowDetails(record); });
    fmTarget->SetCopyAction([this] { btnClipboardClick(); });
    connect(cmbTypeface, &QComboBox::currentTextChanged, fmTarget, &TfmTarget::SetTypeface);
}

void TfmSearch::FormCreate()
{
    for (PictureBox *picture : {Image1, Image2, Image3})
        picture->Clear();
    CodeType = CodeTypeUnicode;
    fmTarget->DockSearchPanel(this);
    show();
    fmTarget->show();
    Image4->Clear();
    {
        // A settings store that cannot be read or written costs only its
        // values: the typeface list is filled all the same, and its errors are
        // shown once, before any search.
        const DeferredSettingsErrors once;
        const QString selectType = ReadStartupSettings();
        if (selectType == SelectTypeAll)
            CheckBox1->setChecked(true);
        else
            CheckBox1Click();
    }
    if (!cmbTypeface->currentText().isEmpty())
        btnSearchClick();
}

QString TfmSearch::ReadStartupSettings()
{
    const SettingsStore settings;
    const QString selectType = settings.ReadString(SettingsKeys::SelectType);
    ShowCopyNotice = settings.ReadString(SettingsKeys::DisableDialogCopy) != CopyNoticeOff;
    return selectType;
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

void TfmSearch::CheckBox1Click()
{
    const std::vector<FontTableRow> table = FontTable();
    QString remembered;
    {
        SettingsStore settings;
        remembered = settings.ReadString(SettingsKeys::Font);
        settings.WriteString(SettingsKeys::SelectType, CheckBox1->isChecked() ? SelectTypeAll : SelectTypeMaker);
    }
    cmbTypeface->clear();
    cmbTypeface->addItems(InstalledTypefaces(table, InstalledFontFamilies()));
    cmbTypeface->setCurrentIndex(RememberedEntry(*cmbTypeface, table, remembered));
}

void TfmSearch::cmbTypefaceChange()
{
    SettingsStore().WriteString(SettingsKeys::Font, cmbTypeface->currentText());
}

void TfmSearch::cmbCodeTypeClick()
{
    CodeType = cmbCodeType->currentIndex();
}

void TfmSearch::btnSearchClick()
{
    if (cmbTypeface->currentIndex() == -1) {
        Application::MessageBox(QStringLiteral("書体を選択してください"), MessageCaption, MB_ICONWARNING);
        return;
    }
    const SearchConditions conditions{edtYomi->text(), RadicalCondition.toInt(), StrokeCondition.toInt(), CodeType};
    // The grid keeps its list until the search is over, so nothing that runs
    // meanwhile sees half a result.
    std::vector<FontDataStruct> found;
    {
        const CursorOverride hourglass(Qt::WaitCursor);
        ScanProgress progress(ProgressBar1);
        // An error while opening leaves the last result as it was.
        CharacterSearch search(DatabaseFolderOf(BaseDir), DatabaseTableName, conditions, p_ado_table,
                               [&progress](int done, int total) { progress.Show(done, total); });
        OnFailure discardPartialList([this] {
            DiscardResult();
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
    fmTarget->ShowSearchResult(std::move(found));
}

// A scan cut short leaves no half list behind, so grid and list agree.
void TfmSearch::DiscardResult()
{
    btnClipboard->setEnabled(false);
    fmTarget->ShowSearchResult({});
}

void TfmSearch::ShowResultCount(size_t count)
{
    Label8->setText(QStringLiteral("%1 件").arg(QLocale(QLocale::Japanese).toString(count)));
}

void TfmSearch::ShowNoMatch()
{
    {
        // The message is answered with the pointer, not under the hourglass.
        const CursorOverride pointer(Qt::ArrowCursor);
        Application::MessageBox(QStringLiteral("条件に符合する文字がありません"), MessageCaption, MB_ICONINFORMATION);
    }
    ClearDetails();
    btnClipboard->setEnabled(false);
}

void TfmSearch::btnSelectClick()
{
    fmRadical->RadicalDir = RadicalFolderOf(BaseDir);
    if (fmRadical->isVisible())
        fmRadical->hide();
    if (fmRadical->ShowModal() != QDialog::Accepted)
        return;
    const QString path = fmRadical->SelectedPicturePath();
    if (path.isEmpty()) {
        Button2Click();
        return;
    }
    // The condition follows only once its picture has loaded.
    Image2->LoadFromFile(path);
    RadicalCondition = fmRadical->RadicalNo;
}

void TfmSearch::Button2Click()
{
    RadicalCondition.clear();
    Image2->Clear();
}

void TfmSearch::btnClearClick()
{
    StrokeCondition.clear();
    Button2Click();
    edtYomi->clear();
    cmbStroke->setCurrentIndex(-1);
    cmbStroke->clearEditText();
}

// The item the stroke box shows; -1 once its text was typed over.
int TfmSearch::SelectedStrokeItem() const
{
    const int item = cmbStroke->currentIndex();
    return item >= 0 && cmbStroke->itemText(item) == cmbStroke->currentText() ? item : -1;
}

void TfmSearch::cmbStrokeClick()
{
    const int item = SelectedStrokeItem();
    StrokeCondition = item < 0 ? QString() : cmbStroke->itemText(item);
}

// A count typed into the box sets the condition as picking it would.
void TfmSearch::cmbStrokeChange()
{
    StrokeCondition = StrokeConditionOf(cmbStroke->currentText());
}
