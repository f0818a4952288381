/*
 * Joins the program's windows by Qt signals and runs them. Search results and the chosen typeface
 * flow from the panel to the viewer, the current record and copy requests flow back, and a
 * finished copy reaches the notice. RunQuillmere builds the Qt application and the machine
 * objects, then a Quillmere over them, calls Start and enters the message loop. The wiring is
 * complete before Start reads any setting, because reading them already emits signals between
 * windows.
 */
#include "Quillmere.h"
#include "Application.h"
#include "DesktopSettings.h"
#include "Fonts.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QStatusBar>

namespace {

// A window's answer to another's signal runs inside Application::Guard: an
// error stops the answer and is shown; it never travels back through Qt.
template <typename Receiver, typename... Args>
auto GuardedSlot(Application &application, Receiver *receiver, void (Receiver::*slot)(Args...))
{
    return [&application, receiver, slot](Args... args) {
        // args are captured by reference because the call runs within this one; receiver is a
        // plain pointer, so the connection's context object must not outlive it.
        application.Guard([&] { (receiver->*slot)(args...); });
    };
}

} // namespace

Quillmere::Quillmere(const QString &baseDir, const Machine &machine)
    : m_place(baseDir)
    , m_app(machine.application)
    , m_viewer(std::make_unique<TfmTarget>(m_app, machine.desktop))
    , m_picker(std::make_unique<TfmRadical>(m_place, m_app))
    , m_notice(std::make_unique<TDlgCopy>(m_app, machine.fonts))
    , m_panel(std::make_unique<TfmSearch>(m_place, m_app, machine.fonts))
{
    Wire();
}

Quillmere::~Quillmere() = default;

// Every way one window reaches another.
void Quillmere::Wire()
{
    TfmSearch *panel = m_panel.get();
    TfmTarget *viewer = m_viewer.get();
    QObject::connect(panel, &TfmSearch::SearchFinished, viewer,
                     GuardedSlot(m_app, viewer, qOverload<const SharedRecords &>(&TfmTarget::ShowSearchResult)));
    QObject::connect(panel, &TfmSearch::TypefaceChanged, viewer, GuardedSlot(m_app, viewer, &TfmTarget::SetTypeface));
    // Quillmere receives this signal without being a QObject, so the panel stands in as the
    // connection's context.
    QObject::connect(panel, &TfmSearch::RadicalPickWanted, panel, GuardedSlot(m_app, this, &Quillmere::PickRadical));
    QObject::connect(panel, &TfmSearch::CharacterCopied, m_notice.get(), GuardedSlot(m_app, m_notice.get(), &TDlgCopy::NoticeCopy));
    QObject::connect(viewer, &TfmTarget::CurrentRecordChanged, panel, GuardedSlot(m_app, panel, &TfmSearch::ShowDetails));
    QObject::connect(viewer, &TfmTarget::CopyRequested, panel, GuardedSlot(m_app, panel, &TfmSearch::CopyCharacter));
    QObject::connect(viewer, &TfmTarget::CopyNoticeSwitchChanged, m_notice.get(),
                     GuardedSlot(m_app, m_notice.get(), &TDlgCopy::SetWanted));
    // Closes the loop with the connection above: SetWanted emits WantedChanged, so the viewer
    // shows the switch as the notice holds it, whichever window changed it.
    QObject::connect(m_notice.get(), &TDlgCopy::WantedChanged, viewer, &TfmTarget::ShowCopyNoticeSwitch);
    QObject::connect(panel, &TfmSearch::StatusChanged, viewer,
                     [viewer](const QString &text) { viewer->statusBar()->showMessage(text); });
}

void Quillmere::PickRadical()
{
    // ShowModal thus starts from a hidden window; Qt applies a changed modality only when a window
    // is shown anew.
    if (m_picker->isVisible())
        m_picker->hide();
    // A picker left without a choice gives no value, and the panel keeps its conditions.
    if (const std::optional<RadicalPick> pick = m_picker->ShowModal())
        m_panel->TakeRadicalPick(*pick);
}

void Quillmere::Start()
{
    m_app.Guard([this] { StartWindows(); });
}

void Quillmere::StartWindows()
{
    m_viewer->DockSearchPanel(m_panel.get());
    m_panel->show();
    m_viewer->show();
    {
        const SettingsStore settings;
        // A settings store that cannot be read costs only its values: the user is
        // told once, before any search, and start-up goes on.
        if (const QString problem = settings.ReadProblem(); !problem.isEmpty())
            m_app.ShowException(problem);
        // Emits WantedChanged, which brings the viewer's switch into line with the stored setting.
        m_notice->ReadSwitch(settings);
        m_panel->ReadStartupSettings(settings);
    }
    // Comes last because the typeface it depends on is read from the settings just above.
    m_panel->SearchIfTypefaceChosen();
}

int RunQuillmere(int argc, char **argv)
{
    const QString baseDir = QDir::currentPath();
    QApplication application(argc, argv);
    QtApplication dialogs(ApplicationTitle);
    QtTranslation qtTexts;
    qtTexts.LoadInstalled();
    const FontFamilySource fonts;
    DesktopSettings desktop;
    // Declared after everything the windows refer to, so that they are destroyed first.
    std::unique_ptr<Quillmere> program;
    dialogs.Guard([&] { program = std::make_unique<Quillmere>(baseDir, Machine{dialogs, fonts, desktop}); });
    if (program)
        program->Start();
    application.exec();
    return 0;
}
