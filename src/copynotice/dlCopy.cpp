#include "dlCopy.h"
#include "Application.h"
#include "Fonts.h"
#include "SettingsStore.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

TDlgCopy *DlgCopy = nullptr;
bool ShowCopyNotice = false;

namespace {
constexpr QSize FormSize(369, 142);
constexpr QPoint FormPlace(345, 290);

const QStringList NoticeLines = {
    QStringLiteral("選択した文字がクリップボードにコピーされました。"),
    QStringLiteral("目的のアプリケーションのフォントをVeltype 拡張人名外字"),
    QStringLiteral("フォントに変更し、貼り付け(ぺースト)を選択してください。"),
};
} // namespace

TDlgCopy::TDlgCopy(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    DlgCopy = this;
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
    Memo1 = new QPlainTextEdit(NoticeLines.join(QLatin1Char('\n')), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(24, 16, 321, 89);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CheckBox1 = new QCheckBox(QStringLiteral("今後このメッセージを表示しない"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(24, 112, 201, 17);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(272, 112, 75, 25);
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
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
    move(qBound(area.left(), FormPlace.x(), qMax(area.left(), area.right() + 1 - width())),
         qBound(area.top(), FormPlace.y(), qMax(area.top(), area.bottom() + 1 - height())));
}

void TDlgCopy::ShowNotice()
{
    show();
    raise();
    activateWindow();
}

void TDlgCopy::Button1Click()
{
    if (CheckBox1->isChecked()) {
        ShowCopyNotice = false;
        SettingsStore().WriteString(SettingsKeys::DisableDialogCopy, QStringLiteral("True"));
    }
    hide();
}
