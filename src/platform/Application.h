#pragma once
// The application object: message boxes, the standard error display, modal
// showing and the beep. Windows are given one by the program's owner; a test
// gives a scripted one, so that no test ever waits on a modal window.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// <windows.h> defines MessageBox and MB_OK as macros that would rename the
// names below; only DesktopSettings.cpp includes it.
#if defined(MessageBox) || defined(MB_OK)
#error "<windows.h> is included before Application.h"
#endif

class QDialog;
class QTranslator;

enum MessageBoxFlags {
    MB_OK = 0x0,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};

// Caption of every message of the program's own.
inline const QString MessageCaption = QStringLiteral("メッセージ");

class Application
{
public:
    Application() = default;
    virtual ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // One OK button; the icon follows the flags. Returns the button pressed (1 = OK).
    int MessageBox(const QString &text, const QString &caption, int flags);
    // The standard error display: shows an error's own text.
    void ShowException(const QString &text);
    // Shows a dialog modally and returns its result (QDialog::Accepted / Rejected).
    int ExecModal(QDialog &dialog);
    // The plain system beep of a refused move.
    void Beep();

    // Runs one event handler. An error stops the handler where it failed and is
    // shown by the standard error display; it never travels into Qt's event
    // dispatch, where exceptions are undefined behaviour. Returns false on error.
    bool Guard(const std::function<void()> &handler) noexcept;
    // Wraps a handler for connect(): the slot runs inside Guard.
    template <typename Handler>
    auto Guarded(Handler handler)
    {
        return [this, handler]() { Guard(handler); };
    }

    // While one exists, events are being run inside a handler that has not
    // finished (a long search keeps its windows painted). A message or error
    // they raise waits for ShowHeldMessages, and a modal dialog is refused:
    // the event loop of either would let the user's input in half-way, and
    // with it a second search over the table being read.
    class HoldModalLoops
    {
    public:
        explicit HoldModalLoops(Application &application);
        ~HoldModalLoops();
        HoldModalLoops(const HoldModalLoops &) = delete;
        HoldModalLoops &operator=(const HoldModalLoops &) = delete;

    private:
        Application &m_application;
    };
    // Shows the messages and errors that waited, in the order they came.
    void ShowHeldMessages() noexcept;

protected:
    // What each call above does once it is not held.
    virtual int ShowMessageBox(const QString &text, const QString &caption, int flags) = 0;
    virtual void ShowError(const QString &text) = 0;
    virtual int ShowModal(QDialog &dialog) = 0;
    virtual void SoundBeep() = 0;

private:
    int m_holding = 0;
    std::vector<std::function<void()>> m_held;
};

// The real one: Qt's message boxes over the active window, titled errors,
// dialogs' own event loops, the system beep.
class QtApplication : public Application
{
public:
    // title: the caption of the error display. Qt adds no name to the
    // windows' own titles.
    explicit QtApplication(const QString &title);

protected:
    int ShowMessageBox(const QString &text, const QString &caption, int flags) override;
    void ShowError(const QString &text) override;
    int ShowModal(QDialog &dialog) override;
    void SoundBeep() override;

private:
    const QString m_title;
};

// Qt's own texts (context menus, the scroll bar's menu, standard buttons) in
// Japanese from qtbase_ja.qm, for the object's life; without that file they
// stay in English.
class QtTranslation
{
public:
    QtTranslation();
    ~QtTranslation();
    QtTranslation(const QtTranslation &) = delete;
    QtTranslation &operator=(const QtTranslation &) = delete;

    // Loads from the given folder, in place of any loaded before. True when loaded.
    bool Load(const QString &folder);
    // Loads from where Qt's translations are installed.
    bool LoadInstalled();

private:
    std::unique_ptr<QTranslator> m_translator;
};
