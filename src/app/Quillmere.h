#pragma once
// The program: its four windows, each reached through the reference its own
// unit declares, the values they share, and the start-up that creates them.

#include "QuillmereRadical.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "dlCopy.h"

// Creates the windows in their order: main window, radical picker, copy
// notice, search panel (whose creation shows the main window).
void CreateForms();
// Destroys them in reverse order and clears the references (tests re-create them).
void DestroyForms();

// Start-up once the application object exists and BaseDir is set: the title,
// Qt's own texts in Japanese where Qt's translations are installed, the windows.
void StartUp();

// The whole program: start-up, message loop, exit code.
int RunQuillmere(int argc, char **argv);
