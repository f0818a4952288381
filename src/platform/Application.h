#pragma once
// The application object: title, message boxes, the standard error display,
// modal showing and the beep. Every interactive call goes through a seam a
// test can replace, so that no test ever waits on a modal window.

#include <QString>
#include <functional>

// <windows.h> defines MessageBox and MB_OK as macros that would rename the
// names below; only DesktopSettings.cpp includes it.
#if defined(MessageBox) || defined(MB_OK)
#error "<windows.h> is included before Application.h"
#endif

class QDialog;
class QWidget;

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
    using MessageBoxHandler = std::function<int(const QString &text, const QString &caption, int flags)>;
    using ExceptionHandler = std::function<void(const QString &text)>;
    using ModalHandler = std::function<int(QDialog &dialog)>;
    using BeepHandler = std::function<void()>;

    // The application's title: the caption of the error display. Qt adds no
    // name to the windows' own titles.
    static void SetTitle(const QString &title);
    static QString Title();
    // Qt's own texts (context menus, the scroll bar's menu, standard buttons)
    // in Japanese from qtbase_ja.qm in the given folder, in place of any loaded
    // before; without that file they stay in English. True when loaded.
    static bool LoadQtTranslation(const QString &folder);

    // One OK button; the icon follows the flags. Returns the button pressed (1 = OK).
    static int MessageBox(const QString &text, const QString &caption, int flags);
    // The standard error display: shows an error's own text.
    static void ShowException(const QString &text);
    // Shows a dialog modally and returns its result (QDialog::Accepted / Rejected).
    static int ExecModal(QDialog &dialog);
    // The plain system beep of a refused move.
    static void Beep();

    // Runs one event handler. An error stops the handler where it failed and is
    // shown by the standard error display; it never travels into Qt's event
    // dispatch, where exceptions are undefined behaviour. Returns false on error.
    static bool Guard(const std::function<void()> &handler) noexcept;

    // While one exists, events are being run inside a handler that has not
    // finished (a long search keeps its windows painted). A message or error
    // they raise waits for ShowHeldMessages, and a modal dialog is refused:
    // the event loop of either would let the user's input in half-way, and
    // with it a second search over the table being read.
    class HoldModalLoops
    {
    public:
        HoldModalLoops();
        ~HoldModalLoops();
        HoldModalLoops(const HoldModalLoops &) = delete;
        HoldModalLoops &operator=(const HoldModalLoops &) = delete;
    };
    // Shows the messages and errors that waited, in the order they came.
    static void ShowHeldMessages() noexcept;

    // Seams. An empty handler restores the real behaviour.
    static void SetMessageBoxHandler(MessageBoxHandler handler);
    static void SetExceptionHandler(ExceptionHandler handler);
    static void SetModalHandler(ModalHandler handler);
    static void SetBeepHandler(BeepHandler handler);
};

// Wraps a handler for connect(): the slot runs inside Application::Guard.
template <typename Handler>
auto Guarded(Handler handler)
{
    return [handler]() { Application::Guard(handler); };
}
