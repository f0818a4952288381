#include "dlCopy.h"
#include "Application.h"
#include "Fonts.h"
#include "SettingsStore.h"

#include <QCheckBox>
#include <QStringList>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr QSize FormSize(369, 142);
constexpr QPoint FormPlace(345, 290);

const QStringList NoticeLines = {
    QStringLiteral("選択した文字がクリップボードにコピーされました。"),
    QStringLiteral("目的のアプリケーションのフォントをVeltype 拡張人名外字"),
    QStringLiteral("フォントに変更し、貼り付け(ぺースト)を選択してください。"),
};

// The typeface the lines above name; any installed family of that name will do.
const QString NamedTypeface = QStringLiteral("Veltype");
// Where it is missing, what to paste in instead.
const QString NamedTypefaceMissing =
    QStringLiteral("このパソコンにはこのフォントがありません。検索で選んだ書体に変更してください。");

// The setting's value that switches the notice off; any other switches it on.
const QString SwitchedOff = QStringLiteral("True");
const QString SwitchedOn;
} // namespace

TDlgCopy::TDlgCopy(Application &application, const FontFamilySource &fonts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_app(application)
    , m_fonts(fonts)
{
    FormCreate();
}

TDlgCopy::~TDlgCopy() = default;

void TDlgCopy::FormCreate()
{
    setObjectName(QStringLiteral("DlgCopy"));
    setWindowTitle(QStringLiteral("コピー"));
    setFont(WindowFont());
    setFixedSize(FormSize);
    // A notice left open must not keep the program alive after the main window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Selectable, to be read again elsewhere, but never changed.
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setGeometry(24, 16, 321, 89);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chkNeverAgain = new QCheckBox(QStringLiteral("今後このメッセージを表示しない"), this);
    chkNeverAgain->setObjectName(QStringLiteral("CheckBox1"));
    chkNeverAgain->setGeometry(24, 112, 201, 17);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("Button1"));
    btnOK->setGeometry(272, 112, 75, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, m_app.Guarded([this] { btnOKClick(); }));
    PlaceOnScreen();
}

// The notice's fixed place, pulled back onto a screen smaller than it expects.
void TDlgCopy::PlaceOnScreen()
{
    const QScreen *screen = QGuiApplication::screenAt(FormPlace);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        move(FormPlace);
        return;
    }
    const QRect area = screen->availableGeometry();
    // QRect's right() is left + width - 1, hence the + 1. With an available area 400 high from 0,
    // the largest top is 399 + 1 - 142 = 258, so 290 becomes 258. The qMax keeps the upper bound
    // from falling below the lower one when the area is smaller than the notice.
    move(qBound(area.left(), FormPlace.x(), qMax(area.left(), area.right() + 1 - width())),
         qBound(area.top(), FormPlace.y(), qMax(area.top(), area.bottom() + 1 - height())));
}

void TDlgCopy::ReadSwitch(const SettingsStore &settings)
{
    Switch(settings.ReadString(SettingsKeys::DisableDialogCopy) != SwitchedOff);
}

void TDlgCopy::Switch(bool wanted)
{
    m_wanted = wanted;
    emit WantedChanged(wanted);
}

// Made at each copy, not at start: a typeface may be installed while the program runs.
void TDlgCopy::ShowNoticeText()
{
    QStringList lines = NoticeLines;
    if (InstalledFontFamilies(m_fonts).filter(NamedTypeface, Qt::CaseInsensitive).isEmpty())
        lines.push_back(NamedTypefaceMissing);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TDlgCopy::NoticeCopy()
{
    if (!m_wanted)
        return;
    ShowNoticeText();
    btnOK->setFocus();
    show();
    raise();
    activateWindow();
}

void TDlgCopy::btnOKClick()
{
    if (chkNeverAgain->isChecked()) {
        Switch(false);
        SettingsStore().WriteString(SettingsKeys::DisableDialogCopy, SwitchedOff);
    }
    hide();
}

void TDlgCopy::SetWanted(bool wanted)
{
    Switch(wanted);
    chkNeverAgain->setChecked(!wanted);
    SettingsStore().WriteString(SettingsKeys::DisableDialogCopy, wanted ? SwitchedOn : SwitchedOff);
}

void TDlgCopy::reject()
{
    m_app.Guard([this] { btnOKClick(); });
}
