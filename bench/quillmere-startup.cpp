// quillmere-startup [--remember-typeface]
// The whole program, started exactly as quillmere starts, ending the process
// as soon as the grid has painted characters for the first time: timed from
// outside, it gives the start-up to the first painted grid. Run it like
// quillmere, with the data folder as the working directory.
// --remember-typeface stores the first installed typeface of the font table as
// the remembered one and exits; run both with the same private settings.

#include "DrawGrid.h"
#include "FontData.h"
#include "FontTable.h"
#include "Fonts.h"
#include "Quillmere.h"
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

// The grid's viewport, in the main window, with a list of characters.
bool IsGridWithCharacters(QObject *watched)
{
    const auto *grid = qobject_cast<const TDrawGrid *>(watched->parent());
    const auto *viewer = grid ? qobject_cast<const TfmTarget *>(grid->window()) : nullptr;
    return viewer && watched == grid->viewport() && !viewer->FontDataList().empty();
}

// Ends the process once the painting that includes the grid is over.
class FirstGridPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && IsGridWithCharacters(watched))
            QMetaObject::invokeMethod(qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
        return false;
    }
};

void WatchForFirstGridPaint()
{
    qApp->installEventFilter(new FirstGridPaint(qApp));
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
    return RunQuillmere(argc, argv);
}
