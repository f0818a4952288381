#pragma once
// The desktop's drag-full-windows setting (windows show their contents while
// dragged or resized). Only Windows has it system-wide; elsewhere it reads as
// off and setting it changes nothing.

#include <functional>

int GetDragFullWindows();
// Changes it for this session only: broadcast, not written to the user profile.
void SetDragFullWindows(int value);

// Seam: a stand-in for the system's setting, so that a test can follow the
// program's changes without touching the desktop. Empty handlers restore the real one.
void SetDragFullWindowsHandlers(std::function<int()> get, std::function<void(int)> set);
