#pragma once
// The search panel: typeface and code display, search conditions, the search
// itself, the copy, and the info tab with the current character's details.
// It knows no other window: it hands its results, its typeface, its copies and
// its wish for a radical out as signals, and takes a radical pick and the
// current record in as values.

#include "CharacterSearch.h"
#include "DataPlace.h"
#include "DbfTable.h"
#include "FontData.h"
#include "PartsIndex.h"
#include "QuillmereRadical.h"

#include <QDockWidget>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

class Application;
class CharacterLinks;
class FontFamilySource;
class PictureBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class SettingsStore;

class TfmSearch : public QDockWidget
{
    Q_OBJECT
public:
    // place: where the table and the radical pictures lie; fonts: where the
    // typeface list's families come from.
    TfmSearch(const DataPlace &place, Application &application, const FontFamilySource &fonts,
              QWidget *parent = nullptr);
    ~TfmSearch() override;

    // Start-up: reads the parts data beside the table and the typeface
    // settings, and fills the typeface list; then searches once with empty
    // conditions when a remembered typeface is there, or says to pick one.
    void ReadStartupSettings(const SettingsStore &settings);
    void SearchIfTypefaceChosen();

    // Typefaces and settings.
    void chkAllTypefacesClick();
    void cmbTypefaceChange();
    // The search and the copy.
    void btnSearchClick();
    void btnClipboardClick();
    // Copies a record's character, draws it under "コピーされた文字" and tells of the copy.
    void CopyCharacter(const FontDataStruct &record);
    // Search conditions.
    void btnSelectClick();
    void btnClearRadicalClick();
    void btnClearClick();

    // The conditions as the boxes and the radical picked give them now.
    SearchConditions Conditions() const;
    // Takes a pick of the radical picker as the radical condition, with its
    // picture; a pick of no radical clears the condition.
    void TakeRadicalPick(const RadicalPick &pick);

    // Info tab boxes in record order: SJISCODE, UNICODE, StrokeN, Onyomi1-7, Kunyomi1-7, Pinin.
    QList<QLineEdit *> InfoFields() const;
    // The typeface every character picture is drawn in; empty when none is chosen.
    QString Typeface() const;
    // Shows a record on the info tab, its radical picture and the character
    // drawn large, its codes, relations and parts; it is the record a copy takes.
    void ShowDetails(const FontDataStruct &record);
    // Looks a character up as if typed into 読み.
    void LookUp(const QString &character);
    // Adds a part to the 部品 box.
    void AddPart(const QString &part);

    QTabWidget *PageControl1 = nullptr;

    // "情報" tab.
    PictureBox *imgGlyph = nullptr;        // the character drawn large, 91 x 91
    PictureBox *imgRecordRadical = nullptr; // the radical of the current character, 20 x 20
    QLineEdit *edtMJ = nullptr;           // the MJ character name
    QLabel *lblRelations = nullptr;
    CharacterLinks *lnkRelations = nullptr; // its 正字, 誤字・俗字 and variants, to look up
    QLabel *lblGlyphParts = nullptr;
    CharacterLinks *lnkParts = nullptr; // its first-level parts, to add to 部品

    // "検索" tab.
    QComboBox *cmbTypeface = nullptr;
    QCheckBox *chkAllTypefaces = nullptr;
    QComboBox *cmbCodeType = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lblResultCount = nullptr; // the number of records the last search found
    QPushButton *btnClear = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnClipboard = nullptr;
    QPushButton *btnCancel = nullptr; // cancels the search that runs
    PictureBox *imgCopied = nullptr; // the last copied character, 40 x 40

    // Inside GroupBox1.
    QComboBox *cmbStroke = nullptr;
    PictureBox *imgRadical = nullptr; // the radical condition, 20 x 20
    QPushButton *btnSelect = nullptr;
    QPushButton *btnClearRadical = nullptr;
    QLineEdit *edtYomi = nullptr;
    QLineEdit *edtParts = nullptr; // 部品: the parts every record found has

    // The table component every search of this panel reads through.
    DbfTable CharacterTable;

signals:
    // A search's records, in table order; empty when it found none or failed.
    void SearchFinished(const SharedRecords &records);
    // The typeface chosen for every character picture.
    void TypefaceChanged(const QString &typeface);
    // 選択... asks for a radical to be picked.
    void RadicalPickWanted();
    // The current character went to the clipboard.
    void CharacterCopied();
    // What the user should know now: what the last search asked and found, or what to do first.
    void StatusChanged(const QString &text);

private:
    void BuildForm();
    void BuildInfoTab(QWidget *page);
    void BuildSearchTab(QWidget *page);
    void BuildCodesAndLinks(QWidget *page);
    void PlaceLinks();
    void BuildConditionsGroup();
    void ConnectHandlers();
    void ReadParts();

    // The records the conditions find; none when the user cancelled the scan.
    std::optional<RecordList> Scan(const SearchConditions &conditions);

    void ShowNoMatch();
    void ClearDetails();
    void ShowInfoTexts(const FontDataStruct &record);
    void ShowRadicalPicture(const FontDataStruct &record);
    void DrawBigGlyph(const QString &charStr);
    void ShowCodesAndLinks(const FontDataStruct &record);
    void ShowGlyphParts(const FontDataStruct &record);
    void PublishResult(RecordList records);
    void ShowResultCount(size_t count);

    const DataPlace m_place;
    Application &m_app;
    const FontFamilySource &m_fonts;
    int m_radical = 0; // the radical condition; 0 = none
    std::optional<FontDataStruct> m_current; // the record the info tab shows, which a copy takes
    std::weak_ptr<const RecordList> m_published; // the list the grid may still show, which a new one shares from
    QList<QLineEdit *> m_infoFields;
    std::vector<std::pair<GlyphColumnPosition, QLineEdit *>> m_codeFields;
    std::shared_ptr<const PartsIndex> m_parts = std::make_shared<const PartsIndex>(); // empty: no parts data
    bool m_anySearchRun = false;
};
