// quillmere-startup [--remember-typeface]
// The whole program, started exactly as quillmere starts, ending the process
// as soon as the grid has painted characters for the first time: timed from
// outside, it gives the start-up to the first painted grid. Run it like
// quillmere, with the data folder as the working directory.
// --remember-typeface stores the first installed typeface of the font table as
// the remembered one and exits; run both with the same private settings.
// --search-again clicks 検索 once more after the first painted grid, and ends
// the process once the grid has painted that search's result: its peak memory
// is that of a second search while the grid holds the first one's list.

#include "DrawGrid.h"
#include "FontData.h"
#include "FontTable.h"
#include "Fonts.h"
#include "Quillmere.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int GiveUpMilliseconds = 30000;

// The main window, when watched is its grid's viewport with a list of characters.
TfmTarget *GridWithCharacters(QObject *watched)
{
    const auto *grid = qobject_cast<const TDrawGrid *>(watched->parent());
    auto *viewer = grid ? qobject_cast<TfmTarget *>(grid->window()) : nullptr;
    return viewer && watched == grid->viewport() && !viewer->FontDataList().empty() ? viewer : nullptr;
}

// Ends the process once the painting that includes the grid is over, or
// searches once more first.
class FirstGridPaint : public QObject
{
public:
    FirstGridPaint(QObject *parent, bool searchAgain)
        : QObject(parent), m_searchesLeft(searchAgain ? 1 : 0) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        TfmTarget *viewer = event->type() == QEvent::Paint ? GridWithCharacters(watched) : nullptr;
        if (!viewer || m_searching)
            return false;
        if (m_searchesLeft == 0) {
            QMetaObject::invokeMethod(qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
            return false;
        }
        --m_searchesLeft;
        m_searching = true;
        QMetaObject::invokeMethod(qApp, [this, viewer] {
            viewer->findChild<TfmSearch *>()->btnSearchClick();
            m_searching = false;
        }, Qt::QueuedConnection);
        return false;
    }

private:
    int m_searchesLeft;
    bool m_searching = false;
};

void WatchForFirstGridPaint()
{
    const QStringList arguments = QCoreApplication::arguments();
    qApp->installEventFilter(new FirstGridPaint(qApp, arguments.contains(QStringLiteral("--search-again"))));
    QTimer::singleShot(GiveUpMilliseconds, qApp, [] {
        std::fprintf(stderr, "quillmere-startup: no grid of characters was painted (is a typeface remembered?)\n");
        std::_Exit(1);
    });
}
Q_COREAPP_STARTUP_FUNCTION(WatchForFirstGridPaint)

int RememberTypeface(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList typefaces = InstalledTypefaces(FontTable(), InstalledFontFamilies(FontFamilySource()));
    if (typefaces.isEmpty()) {
        std::fprintf(stderr, "quillmere-startup: no typeface of the font table is installed\n");
        return 1;
    }
    SettingsStore().WriteString(SettingsKeys::Font, typefaces.first());
    std::printf("%s\n", qPrintable(typefaces.first()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--remember-typeface") == 0)
        return RememberTypeface(argc, argv);
    // The program reads no arguments of its own; the watch above reads this one.
    return RunQuillmere(argc, argv);
}
