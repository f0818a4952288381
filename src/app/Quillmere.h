#pragma once
// Process-wide state shared by the windows, and the program's start-up.

#include <QString>

class TfmTarget;
class TfmRadical;
class TDlgCopy;
class TfmSearch;

inline const QString ApplicationTitle = QStringLiteral("Veltype 拡張人名外字検索");

extern QString BaseDir;          // the working directory at start-up; all data lies below it
extern QString RadicalCondition; // radical number of the search condition; empty = none
constexpr int CellSize = 40;     // side of a grid cell's glyph box in pixels
extern bool ShowCopyNotice;      // whether a copy is followed by the copy notice

// The four windows, each created once and alive until the program ends.
extern TfmTarget *fmTarget;
extern TfmRadical *fmRadical;
extern TDlgCopy *DlgCopy;
extern TfmSearch *fmSearch;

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
