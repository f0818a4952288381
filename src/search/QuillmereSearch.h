#pragma once
// The search panel: typeface and code display, search conditions, the search
// itself, the copy, and the info tab with the current character's details.

#include "DbfTable.h"

#include <QDockWidget>
#include <QList>

class PictureBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
struct FontDataStruct;

extern QString BaseDir;          // the working directory at start-up; all data lies below it
extern QString RadicalCondition; // radical number of the search condition; empty = none
extern QString StrokeCondition;  // "01".."09", "10" and up, or empty
extern int CodeType;             // 0 = Unicode, 1 = SJIS

class TfmSearch : public QDockWidget
{
    Q_OBJECT
public:
    explicit TfmSearch(QWidget *parent = nullptr);
    ~TfmSearch() override;

    // Typefaces, settings and code display.
    void CheckBox1Click();
    void cmbTypefaceChange();
    void cmbCodeTypeClick();
    // The search and the copy.
    void btnSearchClick();
    void btnClipboardClick();
    // Search conditions.
    void btnSelectClick();
    void Button2Click();
    void btnClearClick();
    void cmbStrokeClick();
    void cmbStrokeChange();

    // Info tab boxes in record order: SJISCODE, UNICODE, StrokeN, Onyomi1-7, Kunyomi1-7, Pinin.
    QList<QLineEdit *> InfoFields() const;
    // The typeface every character picture is drawn in; empty when none is chosen.
    QString Typeface() const;
    // Shows a record on the info tab, its radical picture and the character drawn large.
    void ShowDetails(const FontDataStruct &record);

    QTabWidget *PageControl1 = nullptr;

    // "情報" tab.
    PictureBox *Image1 = nullptr; // the character drawn large, 91 x 91
    PictureBox *Image3 = nullptr; // the radical of the current character, 20 x 20
    QLineEdit *edtMJ = nullptr;   // the MJ character name

    // "検索" tab.
    QComboBox *cmbTypeface = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QComboBox *cmbCodeType = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Label8 = nullptr; // the number of records the last search found
    QPushButton *btnClear = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnClipboard = nullptr;
    PictureBox *Image4 = nullptr; // the last copied character, 40 x 40

    // Inside GroupBox1.
    QComboBox *cmbStroke = nullptr;
    PictureBox *Image2 = nullptr; // the radical condition, 20 x 20
    QPushButton *btnSelect = nullptr;
    QPushButton *Button2 = nullptr;
    QLineEdit *edtYomi = nullptr;

    DbfTable p_ado_table;

private:
    void BuildForm();
    void BuildInfoTab(QWidget *page);
    void BuildSearchTab(QWidget *page);
    void BuildConditionsGroup();
    void ConnectHandlers();
    void ConnectViewer();

    void FormCreate();
    QString ReadStartupSettings();
    void ShowNoMatch();
    void ClearDetails();
    void ShowInfoTexts(const FontDataStruct &record);
    void ShowRadicalPicture(const QString &radicalN);
    void DrawBigGlyph(const QString &charStr);
    void DiscardResult();
    void ShowResultCount(size_t count);
    int SelectedStrokeItem() const;

    QList<QLineEdit *> m_infoFields;
};

// The search panel, created once and alive until the program ends.
extern TfmSearch *fmSearch;
