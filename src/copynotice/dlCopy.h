#pragma once
// The notice shown after a copy; it can be switched off for good.

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class SettingsStore;

class TDlgCopy : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgCopy(QWidget *parent = nullptr);
    ~TDlgCopy() override;

    // Reads from the settings whether a copy is followed by the notice.
    void ReadSwitch(const SettingsStore &settings);
    // Whether a copy is followed by the notice.
    bool Wanted() const { return m_wanted; }
    // After a copy: shows the notice without waiting, or brings it to the
    // front, unless it is switched off.
    void NoticeCopy();
    // Hides the notice; with chkNeverAgain ticked, switches it off for good first.
    void btnOKClick();

    QPlainTextEdit *Memo1 = nullptr;
    QCheckBox *chkNeverAgain = nullptr;
    QPushButton *btnOK = nullptr;

public slots:
    // Only the OK button dismisses the notice: not Escape, not the window manager.
    void reject() override {}

private:
    void FormCreate();
    void PlaceOnScreen();

    bool m_wanted = false;
};
