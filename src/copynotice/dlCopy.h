#pragma once
// The notice shown after a copy; it can be switched off for good.

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class TDlgCopy : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgCopy(QWidget *parent = nullptr);
    ~TDlgCopy() override;

    // Shows the notice without waiting, or brings it to the front.
    void ShowNotice();
    // Hides the notice; with CheckBox1 ticked, switches it off for good first.
    void Button1Click();

    QPlainTextEdit *Memo1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *Button1 = nullptr;

public slots:
    // Only the OK button dismisses the notice: not Escape, not the window manager.
    void reject() override {}

private:
    void FormCreate();
    void PlaceOnScreen();
};

// The copy notice, created once and alive until the program ends.
extern TDlgCopy *DlgCopy;
// Whether a copy is followed by the notice: read from the settings at start-up,
// switched off for good from the notice itself.
extern bool ShowCopyNotice;
