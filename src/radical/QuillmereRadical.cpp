#include "QuillmereRadical.h"
#include "Application.h"
#include "Error.h"
#include "Fonts.h"
#include "PictureBox.h"
#include "RadicalTable.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {
constexpr QSize FormSize(318, 424);

// The stroke-count buttons of the main page, three to a row.
constexpr QSize StrokeButtonSize(81, 41);
constexpr int StrokeButtonsPerRow = 3;
constexpr int StrokeButtonLeft = 8;
constexpr int StrokeButtonPitchX = 104;
constexpr int StrokeButtonPitchY = 56;

// A stroke-count page: its title, then its radicals in rows of five.
constexpr QRect PageTitleRect(96, 0, 89, 41);
constexpr int RadicalsPerRow = 5;
constexpr int RadicalLeft = 8;
constexpr int RadicalPitchX = 64;
constexpr int RadicalTop = 48;
constexpr int RadicalPitchY = 40;
// The eighth row at the usual pitch is the lowest that clears the buttons;
// a page with more rows closes them up to end there.
constexpr int LowestRowTop = RadicalTop + 7 * RadicalPitchY;
constexpr int RadioSide = 17;
constexpr int PictureOffset = 16; // from the radio button's left edge
constexpr int PictureFrame = 25; // the slot the picture is centred in
constexpr int PictureSide = 20;

constexpr QSize ButtonSize(73, 33);
constexpr int ButtonTop = 376;

constexpr int LabelPixels = 20;

QString ThreeDigits(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

// The stroke count in kanji numerals, as the buttons and page titles name it: 一画 … 十七画.
QString StrokeTitle(int strokes)
{
    constexpr char16_t Digits[] = u"一二三四五六七八九";
    QString title;
    if (strokes >= 10) {
        if (strokes >= 20)
            title += QChar(Digits[strokes / 10 - 1]);
        title += u'十';
    }
    if (strokes % 10 != 0)
        title += QChar(Digits[strokes % 10 - 1]);
    return title + u'画';
}

int RowPitch(int strokes)
{
    const auto choices = std::count_if(std::begin(RadicalChoices), std::end(RadicalChoices),
                                       [strokes](const RadicalChoice &choice) { return choice.strokes == strokes; });
    const int rows = static_cast<int>((choices + RadicalsPerRow - 1) / RadicalsPerRow);
    return rows <= 1 ? RadicalPitchY : std::min(RadicalPitchY, (LowestRowTop - RadicalTop) / (rows - 1));
}

// The stroke counts are shown as large red kanji on the buttons and page titles.
void StyleStrokeLabel(QWidget &widget)
{
    QFont font = WindowFont();
    font.setPixelSize(LabelPixels);
    widget.setFont(font);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::ButtonText, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::red);
    widget.setPalette(palette);
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text, int left)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(QRect(QPoint(left, ButtonTop), ButtonSize));
    // No button answers Enter.
    button->setAutoDefault(false);
    return button;
}
} // namespace

TfmRadical::TfmRadical(const DataPlace &place, Application &application, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_place(place)
    , m_app(application)
{
    FormCreate();
}

TfmRadical::~TfmRadical() = default;

void TfmRadical::FormCreate()
{
    setObjectName(QStringLiteral("fmRadical"));
    setWindowTitle(QStringLiteral("部首"));
    setFont(WindowFont());
    setFixedSize(FormSize);
    // The picker must not keep the program alive after the main window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(QRect(QPoint(0, 0), FormSize));
    CreateMainPage();
    for (int strokes = 1; strokes <= StrokePageCount; ++strokes)
        CreateStrokePage(strokes);
    CreateChoices();
    CreateButtons();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize area = screen->geometry().size();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
}

void TfmRadical::CreateMainPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("RadicalMain"));
    PageControl1->addWidget(page);
    for (int strokes = 1; strokes <= StrokePageCount; ++strokes) {
        auto *button = new QToolButton(page);
        button->setObjectName(QStringLiteral("spdbtn%1").arg(strokes));
        button->setAutoRaise(true);
        const int slot = strokes - 1;
        button->setGeometry(QRect(QPoint(StrokeButtonLeft + StrokeButtonPitchX * (slot % StrokeButtonsPerRow),
                                         StrokeButtonPitchY * (slot / StrokeButtonsPerRow)),
                                  StrokeButtonSize));
        button->setText(StrokeTitle(strokes));
        StyleStrokeLabel(*button);
        connect(button, &QToolButton::clicked, this, m_app.Guarded([this, strokes] { spdbtnClick(strokes); }));
    }
}

void TfmRadical::CreateStrokePage(int strokes)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Radical%1").arg(strokes));
    PageControl1->addWidget(page);
    auto *title = new QLabel(StrokeTitle(strokes), page);
    title->setGeometry(PageTitleRect);
    title->setAlignment(Qt::AlignCenter);
    StyleStrokeLabel(*title);
}

// The table lists the choices page by page, each page in display order.
void TfmRadical::CreateChoices()
{
    int position = 0;
    for (auto choice = std::begin(RadicalChoices); choice != std::end(RadicalChoices); ++choice) {
        const bool samePage = choice != std::begin(RadicalChoices) && (choice - 1)->strokes == choice->strokes;
        position = samePage ? position + 1 : 0;
        CreateChoice(*choice, position);
    }
}

void TfmRadical::CreateChoice(const RadicalChoice &choice, int position)
{
    QWidget *page = PageControl1->widget(choice.strokes);
    const QPoint radio(RadicalLeft + RadicalPitchX * (position % RadicalsPerRow),
                       RadicalTop + RowPitch(choice.strokes) * (position / RadicalsPerRow));
    auto *button = new QRadioButton(page);
    button->setObjectName(QStringLiteral("radical") + ThreeDigits(choice.radical));
    button->setGeometry(QRect(radio, QSize(RadioSide, RadioSide)));
    // The buttons lie on seventeen pages; GetRadical keeps one checked across them all.
    button->setAutoExclusive(false);
    auto *picture = new PictureBox(PictureSide, PictureSide, page);
    picture->setObjectName(QStringLiteral("picture") + ThreeDigits(choice.radical));
    const int inset = (PictureFrame - PictureSide) / 2;
    picture->move(radio.x() + PictureOffset + inset, radio.y() + (RadioSide - PictureFrame) / 2 + inset);
    m_radicalButtons.push_back({button, picture, choice.radical, choice.picture});
    const size_t index = m_radicalButtons.size() - 1;
    connect(button, &QRadioButton::clicked, this,
            m_app.Guarded([this, index] { GetRadical(m_radicalButtons[index]); }));
}

void TfmRadical::CreateButtons()
{
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("キャンセル"), 8);
    btnBack = MakeButton(this, "btnBack", QStringLiteral("戻る"), 120);
    btnOK = MakeButton(this, "btnOK", QStringLiteral("OK"), 237);
    connect(btnCancel, &QPushButton::clicked, this, m_app.Guarded([this] { btnCancelClick(); }));
    connect(btnBack, &QPushButton::clicked, this, m_app.Guarded([this] { btnBackClick(); }));
    connect(btnOK, &QPushButton::clicked, this, m_app.Guarded([this] { btnOKClick(); }));
}

std::optional<RadicalPick> TfmRadical::ShowModal()
{
    // Done here rather than on the show event, so that the reset also happens
    // when a test answers the dialog through the modal seam without showing it.
    FormShow();
    if (m_app.ExecModal(*this) != QDialog::Accepted)
        return std::nullopt;
    return m_pick;
}

void TfmRadical::FormShow()
{
    PageControl1->setCurrentIndex(0);
    btnBack->setEnabled(false);
    ClearRadioButtons();
    LoadPictures();
}

void TfmRadical::LoadPictures()
{
    for (const RadicalButton &choice : m_radicalButtons) {
        try {
            choice.picture->LoadFromFile(m_place.ChoicePicturePath(choice.pictureNo));
        } catch (const Error &) {
            // A missing or broken picture only leaves its box blank; the
            // radical can still be chosen by its place on the page.
            choice.picture->Clear();
        }
    }
}

void TfmRadical::ClearRadioButtons()
{
    for (const RadicalButton &choice : m_radicalButtons)
        choice.button->setChecked(false);
}

void TfmRadical::spdbtnClick(int strokes)
{
    PageControl1->setCurrentIndex(strokes);
    btnBack->setEnabled(true);
}

void TfmRadical::btnBackClick()
{
    PageControl1->setCurrentIndex(0);
    btnBack->setEnabled(false);
}

void TfmRadical::GetRadical(const RadicalButton &clicked)
{
    // Also re-checks the clicked one: without auto-exclusivity a second click
    // would uncheck it.
    for (const RadicalButton &choice : m_radicalButtons)
        choice.button->setChecked(choice.button == clicked.button);
    m_pick = {clicked.radical, clicked.pictureNo};
}

void TfmRadical::btnOKClick()
{
    accept();
}

void TfmRadical::btnCancelClick()
{
    reject();
}

void TfmRadical::keyPressEvent(QKeyEvent *event)
{
    // Escape does what キャンセル does; QDialog would reject without it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_app.Guard([this] { btnCancelClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}
