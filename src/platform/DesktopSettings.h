#pragma once
// The desktop's drag-full-windows setting (windows show their contents while
// dragged or resized). Only Windows has it system-wide; elsewhere it reads as
// off and setting it changes nothing.

int GetDragFullWindows();
// Changes it for this session only: broadcast, not written to the user profile.
void SetDragFullWindows(int value);
