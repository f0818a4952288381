/*
 * Shows a small notice after a copy and keeps the user's choice to see it no more. The constructor
 * builds the widgets once, and the same dialog is then shown and hidden again. The switch starts
 * as off, so NoticeCopy does nothing until ReadSwitch has run. Pressing OK with the box ticked
 * changes both the switch in memory and the stored setting.
 */
#include "dlCopy.h"
#include "Application.h"
#include "Fonts.h"
#include "SettingsStore.h"

#include <QCheckBox>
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

// The setting's value that switches the notice off.
const QString SwitchedOff = QStringLiteral("True");
} // namespace

// CustomizeWindowHint drops the default title bar buttons; with WindowTitleHint alone the title
// stays but there is no close button, in keeping with the empty reject().
TDlgCopy::TDlgCopy(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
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
    Memo1 = new QPlainTextEdit(NoticeLines.join(QLatin1Char('\n')), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(24, 16, 321, 89);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chkNeverAgain = new QCheckBox(QStringLiteral("今後このメッセージを表示しない"), this);
    chkNeverAgain->setObjectName(QStringLiteral("CheckBox1"));
    chkNeverAgain->setGeometry(24, 112, 201, 17);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("Button1"));
    btnOK->setGeometry(272, 112, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, Guarded([this] { btnOKClick(); }));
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
    // The comparison is exact: any other text, even "true", leaves the notice on.
    m_wanted = settings.ReadString(SettingsKeys::DisableDialogCopy) != SwitchedOff;
}

void TDlgCopy::NoticeCopy()
{
    if (!m_wanted)
        return;
    show();
    raise();
    activateWindow();
}

void TDlgCopy::btnOKClick()
{
    if (chkNeverAgain->isChecked()) {
        // Cleared before the write, so the choice holds for this run even if storing it throws.
        m_wanted = false;
        SettingsStore().WriteString(SettingsKeys::DisableDialogCopy, SwitchedOff);
    }
    hide();
}
