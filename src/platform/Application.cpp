/*
 * Puts a gate in front of every window the program opens: the public calls count holds and either
 * queue, refuse or pass on to the virtual functions, which QtApplication carries out with Qt's
 * dialogs. Handlers run inside Guard, which turns exceptions into error displays through the same
 * gate. Whoever ends a hold must then call ShowHeldMessages, since releasing it shows nothing.
 */
#include "Application.h"
#include "Error.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <exception>
#include <new>
#include <utility>

Application::~Application() = default;

int Application::MessageBox(const QString &text, const QString &caption, int flags)
{
    if (m_holding > 0) {
        // Copies the texts, as the caller's strings may be gone by then, and calls the public
        // function again, so a hold active at that time queues the message once more.
        m_held.push_back([this, text, caption, flags] { MessageBox(text, caption, flags); });
        return 1;
    }
    return ShowMessageBox(text, caption, flags);
}

void Application::ShowException(const QString &text)
{
    if (m_holding > 0) {
        m_held.push_back([this, text] { ShowException(text); });
        return;
    }
    ShowError(text);
}

int Application::ExecModal(QDialog &dialog)
{
    if (m_holding > 0)
        return QDialog::Rejected;
    return ShowModal(dialog);
}

void Application::Beep()
{
    SoundBeep();
}

bool Application::Guard(const std::function<void()> &handler) noexcept
{
    try {
        // The outer try also covers the catch blocks below: an exception thrown while showing an
        // error would otherwise leave a noexcept function and end the program.
        try {
            handler();
            return true;
        } catch (const Error &error) {
            ShowException(error.message());
        } catch (const std::bad_alloc &) {
            // Must stand before std::exception, its base class, which would catch it first.
            ShowException(QStringLiteral("メモリが足りないため、続けられませんでした"));
        } catch (const std::exception &error) {
            ShowException(QString::fromLocal8Bit(error.what()));
        }
    } catch (...) {
        // The error display itself failed; nothing is left to report it with.
    }
    return false;
}

Application::HoldModalLoops::HoldModalLoops(Application &application)
    : m_application(application)
{
    // A count, not a flag, so nested holds end only with the outermost.
    ++m_application.m_holding;
}

Application::HoldModalLoops::~HoldModalLoops()
{
    --m_application.m_holding;
}

void Application::ShowHeldMessages() noexcept
{
    if (m_holding > 0)
        return;
    // Taken first: a message shown may itself be followed by others.
    const std::vector<std::function<void()>> held = std::exchange(m_held, {});
    // Each runs in its own Guard, so one that throws does not keep the rest from showing.
    for (const std::function<void()> &show : held)
        Guard(show);
}

QtApplication::QtApplication(const QString &title)
    : m_title(title)
{
}

int QtApplication::ShowMessageBox(const QString &text, const QString &caption, int flags)
{
    // Compares the whole mask because the warning value 0x30 has two bits: flags of 0x10 alone
    // give no icon.
    const QMessageBox::Icon icon = (flags & MB_ICONINFORMATION) == MB_ICONINFORMATION
                                       ? QMessageBox::Information
                                       : (flags & MB_ICONWARNING) == MB_ICONWARNING ? QMessageBox::Warning
                                                                                    : QMessageBox::NoIcon;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
    return 1;
}

void QtApplication::ShowError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, m_title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

int QtApplication::ShowModal(QDialog &dialog)
{
    return dialog.exec();
}

void QtApplication::SoundBeep()
{
    QApplication::beep();
}

QtTranslation::QtTranslation() = default;

// The translator takes itself out of the application when it goes.
QtTranslation::~QtTranslation() = default;

bool QtTranslation::Load(const QString &folder)
{
    // Dropped before loading, so a failed load leaves no earlier translation in place.
    m_translator.reset();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ja"), folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    return true;
}

bool QtTranslation::LoadInstalled()
{
    return Load(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
