#pragma once
// The notice shown after a copy; it can be switched off for good.

#include <QDialog>

class QCheckBox;

class TDlgCopy : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgCopy(QWidget *parent = nullptr);
    ~TDlgCopy() override;

    // Shows the notice without waiting, or brings it to the front.
    void ShowNotice();
    void Button1Click();

    QCheckBox *CheckBox1 = nullptr;
};
