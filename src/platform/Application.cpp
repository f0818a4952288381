/*
 * Routes messages, errors, dialogs and beeps to Qt or to an installed handler, with the state kept
 * in this file's globals. Messages and errors look at the hold count first, then at the handler,
 * and open a real box last. Guard turns exceptions into ShowException calls. Whoever ends the last
 * hold must call ShowHeldMessages, since the destructor shows nothing.
 */
#include "Application.h"
#include "Error.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>
#include <exception>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

QString g_title;
// The translator belongs to the application object, and the QPointer turns null if that object
// deletes it first, so a later load does not delete it twice.
QPointer<QTranslator> g_qtTranslator;
Application::MessageBoxHandler g_messageBoxHandler;
Application::ExceptionHandler g_exceptionHandler;
Application::ModalHandler g_modalHandler;
Application::BeepHandler g_beepHandler;
// A count and not a flag, so that holds can nest: the inner one ending leaves the outer in force.
int g_holding = 0;
std::vector<std::function<void()>> g_held;

QWidget *ActiveParent()
{
    return QApplication::activeWindow();
}

} // namespace

void Application::SetTitle(const QString &title)
{
    g_title = title;
}

QString Application::Title()
{
    return g_title;
}

bool Application::LoadQtTranslation(const QString &folder)
{
    // Deleting a QTranslator also takes it out of the application. This happens before the load,
    // so a failed load leaves no translation from here installed.
    delete g_qtTranslator;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ja"), folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    g_qtTranslator = translator.release();
    return true;
}

int Application::MessageBox(const QString &text, const QString &caption, int flags)
{
    if (g_holding > 0) {
        // The text and caption are captured by copy because the caller's strings may be gone when
        // the message is shown. The caller gets 1 at once, as if OK had been pressed.
        g_held.push_back([text, caption, flags] { MessageBox(text, caption, flags); });
        return 1;
    }
    if (g_messageBoxHandler)
        return g_messageBoxHandler(text, caption, flags);
    // The warning value has two bits, so the whole mask is compared; a test for non-zero would
    // accept either bit alone.
    const QMessageBox::Icon icon = (flags & MB_ICONINFORMATION) == MB_ICONINFORMATION
                                       ? QMessageBox::Information
                                       : (flags & MB_ICONWARNING) == MB_ICONWARNING ? QMessageBox::Warning
                                                                                    : QMessageBox::NoIcon;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, ActiveParent());
    box.exec();
    return 1;
}

void Application::ShowException(const QString &text)
{
    if (g_holding > 0) {
        g_held.push_back([text] { ShowException(text); });
        return;
    }
    if (g_exceptionHandler) {
        g_exceptionHandler(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, g_title, text, QMessageBox::Ok, ActiveParent());
    box.exec();
}

int Application::ExecModal(QDialog &dialog)
{
    if (g_holding > 0)
        return QDialog::Rejected;
    if (g_modalHandler)
        return g_modalHandler(dialog);
    return dialog.exec();
}

void Application::Beep()
{
    if (g_beepHandler) {
        g_beepHandler();
        return;
    }
    QApplication::beep();
}

bool Application::Guard(const std::function<void()> &handler) noexcept
{
    try {
        // The outer try covers the catch blocks below, which an inner catch of the same try would
        // not. bad_alloc comes before its base std::exception, or its own text would not be
        // reached.
        try {
            handler();
            return true;
        } catch (const Error &error) {
            ShowException(error.message());
        } catch (const std::bad_alloc &) {
            ShowException(QStringLiteral("メモリが足りないため、続けられませんでした"));
        } catch (const std::exception &error) {
            ShowException(QString::fromLocal8Bit(error.what()));
        }
    } catch (...) {
        // The error display itself failed; nothing is left to report it with.
    }
    return false;
}

Application::HoldModalLoops::HoldModalLoops()
{
    ++g_holding;
}

Application::HoldModalLoops::~HoldModalLoops()
{
    --g_holding;
}

void Application::ShowHeldMessages() noexcept
{
    // With an outer hold still alive the messages stay queued for a later call.
    if (g_holding > 0)
        return;
    // Taken first: a message shown may itself be followed by others.
    const std::vector<std::function<void()>> held = std::exchange(g_held, {});
    // Each one runs in its own Guard, so a failure in one does not lose those after it.
    for (const std::function<void()> &show : held)
        Guard(show);
}

void Application::SetMessageBoxHandler(MessageBoxHandler handler) { g_messageBoxHandler = std::move(handler); }
void Application::SetExceptionHandler(ExceptionHandler handler) { g_exceptionHandler = std::move(handler); }
void Application::SetModalHandler(ModalHandler handler) { g_modalHandler = std::move(handler); }
void Application::SetBeepHandler(BeepHandler handler) { g_beepHandler = std::move(handler); }
