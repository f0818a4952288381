#pragma once
// The search panel: typeface and code display, search conditions, the search
// itself, the copy, and the info tab with the current character's details.
// It knows no other window: it hands its results, its typeface, its copies and
// its wish for a radical out as signals, and takes a radical pick and the
// current record in as values.

#include "CharacterSearch.h"
#include "DataPlace.h"
#include "DbfTable.h"
#include "QuillmereRadical.h"

#include <QDockWidget>
#include <QList>
#include <optional>

class Application;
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

    // Start-up: reads the typeface settings and fills the typeface list; then
    // searches once with empty conditions when a remembered typeface is there.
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
    // drawn large; it is the record a copy takes.
    void ShowDetails(const FontDataStruct &record);

    QTabWidget *PageControl1 = nullptr;

    // "情報" tab.
    PictureBox *imgGlyph = nullptr;        // the character drawn large, 91 x 91
    PictureBox *imgRecordRadical = nullptr; // the radical of the current character, 20 x 20
    QLineEdit *edtMJ = nullptr;           // the MJ character name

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
    PictureBox *imgCopied = nullptr; // the last copied character, 40 x 40

    // Inside GroupBox1.
    QComboBox *cmbStroke = nullptr;
    PictureBox *imgRadical = nullptr; // the radical condition, 20 x 20
    QPushButton *btnSelect = nullptr;
    QPushButton *btnClearRadical = nullptr;
    QLineEdit *edtYomi = nullptr;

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

private:
    void BuildForm();
    void BuildInfoTab(QWidget *page);
    void BuildSearchTab(QWidget *page);
    void BuildConditionsGroup();
    void ConnectHandlers();

    void ShowNoMatch();
    void ClearDetails();
    void ShowInfoTexts(const FontDataStruct &record);
    void ShowRadicalPicture(const FontDataStruct &record);
    void DrawBigGlyph(const QString &charStr);
    void PublishResult(std::vector<FontDataStruct> records);
    void ShowResultCount(size_t count);

    const DataPlace m_place;
    Application &m_app;
    const FontFamilySource &m_fonts;
    int m_radical = 0; // the radical condition; 0 = none
    std::optional<FontDataStruct> m_current; // the record the info tab shows, which a copy takes
    QList<QLineEdit *> m_infoFields;
};
