#include "Quillmere.h"
#include "Application.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStatusBar>

namespace {

// A window's answer to another's signal runs inside Application::Guard: an
// error stops the answer and is shown; it never travels back through Qt.
template <typename Receiver, typename... Args>
auto GuardedSlot(Receiver *receiver, void (Receiver::*slot)(Args...))
{
    return [receiver, slot](Args... args) { Application::Guard([&] { (receiver->*slot)(args...); }); };
}

} // namespace

Quillmere::Quillmere(const QString &baseDir)
    : m_place(baseDir)
    , m_viewer(std::make_unique<TfmTarget>())
    , m_picker(std::make_unique<TfmRadical>(m_place))
    , m_notice(std::make_unique<TDlgCopy>())
    , m_panel(std::make_unique<TfmSearch>(m_place))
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
                     GuardedSlot(viewer, qOverload<const SharedRecords &>(&TfmTarget::ShowSearchResult)));
    QObject::connect(panel, &TfmSearch::TypefaceChanged, viewer, GuardedSlot(viewer, &TfmTarget::SetTypeface));
    QObject::connect(panel, &TfmSearch::RadicalPickWanted, panel, GuardedSlot(this, &Quillmere::PickRadical));
    QObject::connect(panel, &TfmSearch::CharacterCopied, m_notice.get(), GuardedSlot(m_notice.get(), &TDlgCopy::NoticeCopy));
    QObject::connect(viewer, &TfmTarget::CurrentRecordChanged, panel, GuardedSlot(panel, &TfmSearch::ShowDetails));
    QObject::connect(viewer, &TfmTarget::CopyRequested, panel, GuardedSlot(panel, &TfmSearch::CopyCharacter));
    QObject::connect(panel, &TfmSearch::StatusChanged, viewer,
                     [viewer](const QString &text) { viewer->statusBar()->showMessage(text); });
}

void Quillmere::PickRadical()
{
    if (m_picker->isVisible())
        m_picker->hide();
    if (const std::optional<RadicalPick> pick = m_picker->ShowModal())
        m_panel->TakeRadicalPick(*pick);
}

void Quillmere::Start()
{
    Application::Guard([this] { StartWindows(); });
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
            Application::ShowException(problem);
        m_notice->ReadSwitch(settings);
        m_panel->ReadStartupSettings(settings);
    }
    m_panel->SearchIfTypefaceChosen();
}

void PrepareApplication()
{
    Application::SetTitle(ApplicationTitle);
    Application::LoadQtTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

int RunQuillmere(int argc, char **argv)
{
    const QString baseDir = QDir::currentPath();
    QApplication application(argc, argv);
    PrepareApplication();
    std::unique_ptr<Quillmere> program;
    Application::Guard([&] { program = std::make_unique<Quillmere>(baseDir); });
    if (program)
        program->Start();
    application.exec();
    return 0;
}
