#pragma once
// The program: its four windows, owned here and wired to each other here and
// nowhere else, the start-up that shows them, and the run.

#include "DataPlace.h"
#include "QuillmereRadical.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "dlCopy.h"

#include <memory>

class Application;
class DesktopSettings;
class FontFamilySource;

// What the windows ask of the machine: dialogs, typefaces, the desktop. The
// program passes the real ones; a test its own.
struct Machine {
    Application &application;
    const FontFamilySource &fonts;
    DesktopSettings &desktop;
};

class Quillmere
{
public:
    // Creates the windows over the working directory baseDir, in their order
    // (main window, radical picker, copy notice, search panel), and wires
    // them. The machine outlives the program.
    Quillmere(const QString &baseDir, const Machine &machine);
    ~Quillmere();
    Quillmere(const Quillmere &) = delete;
    Quillmere &operator=(const Quillmere &) = delete;

    // Docks the panel into the main window and shows both, reads the
    // settings, and searches once when a remembered typeface is installed. An
    // error (a bad setting) skips the rest of it; the windows stay usable.
    void Start();

    TfmTarget &Viewer() { return *m_viewer; }
    TfmRadical &Picker() { return *m_picker; }
    TDlgCopy &Notice() { return *m_notice; }
    TfmSearch &Panel() { return *m_panel; }

private:
    void Wire();
    void PickRadical();
    void StartWindows();

    const DataPlace m_place;
    Application &m_app;
    // Destroyed in reverse: the panel, which the main window holds docked, first.
    std::unique_ptr<TfmTarget> m_viewer;
    std::unique_ptr<TfmRadical> m_picker;
    std::unique_ptr<TDlgCopy> m_notice;
    std::unique_ptr<TfmSearch> m_panel;
};

// The whole program over the working directory: the real machine, Qt's own
// texts in Japanese where Qt's translations are installed, start-up, message
// loop, exit code.
int RunQuillmere(int argc, char **argv);
