#pragma once
// The desktop's drag-full-windows setting (windows show their contents while
// dragged or resized). Only Windows has it system-wide; elsewhere it reads as
// off and setting it changes nothing. A test gives a subclass of its own, so
// that it follows the program's changes without touching the desktop.

class DesktopSettings
{
public:
    virtual ~DesktopSettings() = default;
    virtual int GetDragFullWindows() const;
    // Changes it for this session only: broadcast, not written to the user profile.
    virtual void SetDragFullWindows(int value);
};
