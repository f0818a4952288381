#pragma once
// The notice shown after a copy; it can be switched off, and on again.

#include <QDialog>

class Application;
class FontFamilySource;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class SettingsStore;

class TDlgCopy : public QDialog
{
    Q_OBJECT
public:
    // fonts: where the notice looks for the typeface it names.
    TDlgCopy(Application &application, const FontFamilySource &fonts, QWidget *parent = nullptr);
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
    // Switches the notice on (it follows every copy again) or off, for this
    // and later runs.
    void SetWanted(bool wanted);
    // Escape and the window's close button dismiss the notice as OK does.
    void reject() override;

signals:
    // The switch changed: by OK with chkNeverAgain ticked, by SetWanted, or
    // as read from the settings.
    void WantedChanged(bool wanted);

private:
    void FormCreate();
    void PlaceOnScreen();
    void ShowNoticeText();
    void Switch(bool wanted);

    Application &m_app;
    const FontFamilySource &m_fonts;
    bool m_wanted = false;
};
