// The one file that includes <windows.h>. Its macros (MessageBox, MB_OK, ...)
// would rename our own names, so this file includes no other header of ours
// and the build never merges it with another file.
#include "DesktopSettings.h"

#include <QtGlobal>
#include <utility>

#ifdef Q_OS_WIN
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

std::function<int()> g_get;
std::function<void(int)> g_set;

int SystemDragFullWindows()
{
#ifdef Q_OS_WIN
    BOOL enabled = FALSE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &enabled, 0);
    return enabled ? 1 : 0;
#else
    return 0;
#endif
}

void SetSystemDragFullWindows([[maybe_unused]] int value)
{
#ifdef Q_OS_WIN
    SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, static_cast<UINT>(value), nullptr, SPIF_SENDCHANGE);
#endif
}

} // namespace

int GetDragFullWindows()
{
    return g_get ? g_get() : SystemDragFullWindows();
}

void SetDragFullWindows(int value)
{
    if (g_set)
        g_set(value);
    else
        SetSystemDragFullWindows(value);
}

void SetDragFullWindowsHandlers(std::function<int()> get, std::function<void(int)> set)
{
    g_get = std::move(get);
    g_set = std::move(set);
}
