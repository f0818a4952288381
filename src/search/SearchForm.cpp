// The search panel's form: both tabs with every control at its fixed place.

#include "CharacterSearch.h"
#include "Fonts.h"
#include "PictureBox.h"
#include "QuillmereSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Builds the panel's widgets without layouts, from tables of names, captions and rectangles whose
// coordinates are relative to the parent widget. BuildForm sets the font, creates the two tab
// pages and passes each to its own builder; the search tab's builder goes on to fill the
// conditions group. Small helpers create, name, place and, for captions, enlarge each control, and
// Qt's parent ownership deletes them all. The info boxes are gathered in table order, and
// ShowInfoTexts later fills them by position, so that order must match the record's columns.
const QString PanelCaption = QStringLiteral("検索");
constexpr QSize ClientSize(243, 469);
constexpr QRect PageControlRect(0, 0, 241, 463);
// The least size of a caption panel, as FitText may enlarge it. A caption at x 8 ends at 65 and
// its box starts at 71, so it can grow 6 pixels before it reaches the box.
constexpr QSize CaptionPanelSize(57, 16);
// The number of records found: a line of its own below the copy button.
constexpr QRect ResultCountRect(10, 284, 110, 14);

// How a value box of the info tab looks: read-only ones and the Unicode box
// take the menu colour; the rarely filled readings 5-7 stay editable.
enum class BoxKind { ReadOnly, MenuColoured, Editable };

// caption is read as UTF-8; box is the object name and goes through QLatin1String, so it has to
// stay plain ASCII.
struct InfoRow {
    const char *caption;
    QPoint captionAt;
    const char *box;
    QRect boxRect;
    BoxKind kind;
};

// In record order, which is also the order of InfoFields().
const InfoRow InfoRows[] = {
    {"SJIS", {104, 9}, "edtSJIS", {167, 8, 57, 20}, BoxKind::ReadOnly},
    {"Unicode", {104, 30}, "edtUnicode", {167, 29, 57, 20}, BoxKind::MenuColoured},
    {"画数", {8, 112}, "edtStroke", {71, 112, 41, 20}, BoxKind::ReadOnly},
    {"音読 1", {8, 133}, "edtPron1", {71, 133, 153, 20}, BoxKind::ReadOnly},
    {"音読 2", {8, 153}, "edtPron2", {71, 153, 153, 20}, BoxKind::ReadOnly},
    {"音読 3", {8, 173}, "edtPron3", {71, 173, 153, 20}, BoxKind::ReadOnly},
    {"音読 4", {8, 193}, "edtPron4", {71, 193, 153, 20}, BoxKind::ReadOnly},
    {"音読 5", {8, 213}, "edtPron5", {71, 213, 153, 20}, BoxKind::Editable},
    {"音読 6", {8, 233}, "edtPron6", {71, 233, 153, 20}, BoxKind::Editable},
    {"音読 7", {8, 253}, "edtPron7", {71, 253, 153, 20}, BoxKind::Editable},
    {"訓読 1", {8, 274}, "edtMotto1", {71, 274, 153, 20}, BoxKind::ReadOnly},
    {"訓読 2", {8, 294}, "edtMotto2", {71, 294, 153, 20}, BoxKind::ReadOnly},
    {"訓読 3", {8, 314}, "edtMotto3", {71, 314, 153, 20}, BoxKind::ReadOnly},
    {"訓読 4", {8, 334}, "edtMotto4", {71, 334, 153, 20}, BoxKind::ReadOnly},
    {"訓読 5", {8, 354}, "edtMotto5", {71, 354, 153, 20}, BoxKind::Editable},
    {"訓読 6", {8, 374}, "edtMotto6", {71, 374, 153, 20}, BoxKind::Editable},
    {"訓読 7", {8, 394}, "edtMotto7", {71, 394, 153, 20}, BoxKind::Editable},
    {"ピンイン", {8, 415}, "edtPinin", {71, 415, 153, 20}, BoxKind::ReadOnly},
};

// In the free room below the Unicode box, so that no box of the tab moves.
const InfoRow MjNameRow = {"MJ", {104, 51}, "edtMJ", {167, 50, 57, 20}, BoxKind::ReadOnly};

// rect fixes the top left corner, while its size is only a minimum that FitText may exceed.
struct LabelPlace {
    const char *name;
    const char *caption;
    QRect rect;
};

const LabelPlace SearchTabLabels[] = {
    {"Label2", "書体 :", {8, 4, 30, 12}},
    {"Label4", "表示コード:", {8, 46, 56, 12}},
    {"Label1", "検索状態 :", {10, 199, 54, 12}},
    {"Label3", "コピーされた文字", {126, 300, 88, 12}},
};

const LabelPlace ConditionLabels[] = {
    {"Label5", "総画数 :", {11, 16, 42, 12}},
    {"Label6", "部首 :", {11, 40, 30, 12}},
    {"Label7", "読み :", {11, 71, 30, 12}},
};

// Hands back the pointer with its concrete type, so a control can be created, named, placed and
// stored in a single expression.
template <typename Control>
Control *Place(Control *control, const char *name, const QRect &rect)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(rect);
    return control;
}

// Grows a label, at its place, to hold its whole text inside its frame: the
// sizes were made for a font that is narrower and shorter than those found
// here, and a cut-off colon or a caption on its frame reads as a fault.
void FitText(QLabel *label)
{
    const QFontMetrics metrics(label->font());
    // frameWidth() is 0 for an unframed label and the line width for a caption panel, so a bevel
    // of 2 adds 4 pixels in each direction.
    const int frame = 2 * label->frameWidth();
    const QSize needed(metrics.horizontalAdvance(label->text()) + frame, metrics.height() + frame);
    // Width and height grow independently and neither shrinks: a 30 x 12 label that needs 28 x 15
    // becomes 30 x 15.
    label->resize(label->size().expandedTo(needed));
}

// last points one past the final entry, as std::end gives it.
void PlaceLabels(QWidget *parent, const LabelPlace *first, const LabelPlace *last)
{
    for (const LabelPlace *place = first; place != last; ++place) {
        auto *label = Place(new QLabel(QString::fromUtf8(place->caption), parent), place->name, place->rect);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        FitText(label);
    }
}

QPushButton *Button(QWidget *parent, const char *name, const char *caption, const QRect &rect)
{
    return Place(new QPushButton(QString::fromUtf8(caption), parent), name, rect);
}

// The sunken frame a picture sits in.
void Bevel(QWidget *parent, const QRect &rect)
{
    auto *bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(rect);
}

// The picture's own size and the widget's geometry come from the same rectangle, so the two can't
// drift apart.
PictureBox *Picture(QWidget *parent, const char *name, const QRect &rect)
{
    return Place(new PictureBox(rect.width(), rect.height(), parent), name, rect);
}

// A field caption: a small lowered panel on the tooltip colour.
void CaptionPanel(QWidget *parent, const QString &caption, QPoint at, int bevelWidth)
{
    auto *panel = new QLabel(caption, parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(bevelWidth);
    panel->setAlignment(Qt::AlignCenter);
    // A label doesn't paint its background role unless it fills its background, so without this
    // the tooltip colour would not show.
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::ToolTipBase);
    panel->setForegroundRole(QPalette::ToolTipText);
    panel->setGeometry(QRect(at, CaptionPanelSize));
    // Has to follow setLineWidth, which decides the frame measured, and setGeometry, which would
    // undo the growth.
    FitText(panel);
}

QLineEdit *ValueBox(QWidget *parent, const InfoRow &row)
{
    auto *box = Place(new QLineEdit(parent), row.box, row.boxRect);
    if (row.kind == BoxKind::Editable)
        return box;
    // A MenuColoured box gets the colour below but still accepts typing.
    box->setReadOnly(row.kind == BoxKind::ReadOnly);
    QPalette palette = box->palette();
    // Base is the colour behind a line edit's text. Only this box's copy of the palette is
    // changed.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    return box;
}

QLineEdit *CaptionedBox(QWidget *parent, const InfoRow &row)
{
    const int bevelWidth = row.kind == BoxKind::Editable ? 1 : 2;
    CaptionPanel(parent, QString::fromUtf8(row.caption), row.captionAt, bevelWidth);
    return ValueBox(parent, row);
}

QStringList StrokeItems()
{
    // The leading blank makes an item's index equal its stroke count: index 5 is "5". The closing
    // blank sits at LargestStrokeCount + 1.
    QStringList items{QString()};
    for (int strokes = 1; strokes <= LargestStrokeCount; ++strokes)
        items << QString::number(strokes);
    items << QString();
    return items;
}

} // namespace

void TfmSearch::BuildForm()
{
    setObjectName(QStringLiteral("fmSearch"));
    setWindowTitle(PanelCaption);
    // Set before any child exists, because FitText measures with the font a label inherits from
    // here.
    setFont(WindowFont());
    auto *client = new QWidget(this);
    client->setMinimumSize(ClientSize);
    setWidget(client);

    PageControl1 = Place(new QTabWidget(client), "PageControl1", PageControlRect);
    auto *info = new QWidget;
    auto *search = new QWidget;
    info->setObjectName(QStringLiteral("TabInfo"));
    search->setObjectName(QStringLiteral("TabSearch"));
    // The pages are created without a parent; addTab gives them one, and with it the panel's font.
    // The builders must therefore run after this, or captions would be measured in another font.
    PageControl1->addTab(info, QStringLiteral("情報"));
    PageControl1->addTab(search, QStringLiteral("検索"));
    PageControl1->setCurrentWidget(search);
    BuildInfoTab(info);
    BuildSearchTab(search);
}

void TfmSearch::BuildInfoTab(QWidget *page)
{
    const QRect glyphRect(6, 6, 91, 91);
    // The bevel comes before the picture on the same rectangle, since a later sibling is stacked
    // above an earlier one.
    Bevel(page, glyphRect);
    imgGlyph = Picture(page, "Image1", glyphRect);
    // Appends without clearing, so a second call would double the list and shift no box but leave
    // the later ones unfilled.
    for (const InfoRow &row : InfoRows)
        m_infoFields << CaptionedBox(page, row);
    // Kept out of m_infoFields; ShowInfoTexts and ClearDetails handle this box separately.
    edtMJ = CaptionedBox(page, MjNameRow);
    CaptionPanel(page, QStringLiteral("部首"), {128, 112}, 2);
    imgRecordRadical = Picture(page, "Image3", {192, 111, 20, 20});
}

// Controls are created in the order the Tab key visits them, so moving a line here also changes
// keyboard navigation.
void TfmSearch::BuildSearchTab(QWidget *page)
{
    PlaceLabels(page, std::begin(SearchTabLabels), std::end(SearchTabLabels));

    cmbTypeface = Place(new QComboBox(page), "cmbTypeface", {44, 3, 182, 20});
    chkAllTypefaces =
        Place(new QCheckBox(QStringLiteral("すべての書体を表示"), page), "CheckBox1", {44, 23, 129, 17});
    // Hidden explicitly, so showing the page does not bring it back.
    chkAllTypefaces->setVisible(false);

    cmbCodeType = Place(new QComboBox(page), "cmbCodeType", {70, 46, 156, 20});
    cmbCodeType->addItems({QStringLiteral("Unicode"), QStringLiteral("SJIS")});
    cmbCodeType->setCurrentIndex(0);
    cmbCodeType->setAttribute(Qt::WA_InputMethodEnabled, false);

    // Must exist before BuildConditionsGroup, which uses it as the parent of its controls.
    GroupBox1 = Place(new QGroupBox(QStringLiteral("検索条件"), page), "GroupBox1", {8, 70, 217, 123});
    BuildConditionsGroup();

    ProgressBar1 = Place(new QProgressBar(page), "ProgressBar1", {74, 199, 153, 17});
    // ScanProgress scales to its bar's range; with 0 to 100, 250 of 1000 records give 25.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // A text, not only the bar, so that screen readers read the count too.
    lblResultCount = Place(new QLabel(page), "Label8", ResultCountRect);
    lblResultCount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    btnClear = Button(page, "btnClear", "条件をクリア", {10, 223, 89, 25});
    btnSearch = Button(page, "btnSearch", "検索", {131, 222, 89, 25});
    btnClipboard = Button(page, "btnClipboard", "コピー", {10, 255, 89, 25});
    imgCopied = Picture(page, "Image4", {150, 255, 40, 40});
}

void TfmSearch::BuildConditionsGroup()
{
    PlaceLabels(GroupBox1, std::begin(ConditionLabels), std::end(ConditionLabels));

    cmbStroke = Place(new QComboBox(GroupBox1), "cmbStroke", {59, 15, 153, 20});
    cmbStroke->setEditable(true);
    // Making the box editable installs a completer, so removing it only works after setEditable.
    // Typed digits are then not completed to a longer number.
    cmbStroke->setCompleter(nullptr);
    // Typed text is not added to the list on Enter, which keeps index and stroke count in step.
    cmbStroke->setInsertPolicy(QComboBox::NoInsert);
    cmbStroke->addItems(StrokeItems());
    // Filling an empty combo box selects its first item; -1 takes that back, so no item is
    // selected at the start.
    cmbStroke->setCurrentIndex(-1);

    const QRect radicalRect(67, 40, 20, 20);
    Bevel(GroupBox1, radicalRect);
    imgRadical = Picture(GroupBox1, "Image2", radicalRect);
    btnSelect = Button(GroupBox1, "btnSelect", "選択...", {99, 40, 49, 25});
    btnClearRadical = Button(GroupBox1, "Button2", "クリア", {154, 40, 49, 25});
    edtYomi = Place(new QLineEdit(GroupBox1), "edtYomi", {59, 71, 153, 20});
    const QString lookupTip = QStringLiteral("読み・漢字・U+コード・MJ番号");
    edtYomi->setPlaceholderText(lookupTip);
    // Shown whole even where the placeholder is cut off.
    edtYomi->setToolTip(lookupTip);
}

QList<QLineEdit *> TfmSearch::InfoFields() const
{
    return m_infoFields;
}
