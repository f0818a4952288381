// The one file that includes <windows.h>. Its macros (MessageBox, MB_OK, ...)
// would rename our own names, so this file includes no other header of ours
// and the build never merges it with another file.
#include "DesktopSettings.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

int DesktopSettings::GetDragFullWindows() const
{
#ifdef Q_OS_WIN
    BOOL enabled = FALSE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &enabled, 0);
    return enabled ? 1 : 0;
#else
    return 0;
#endif
}

void DesktopSettings::SetDragFullWindows([[maybe_unused]] int value)
{
#ifdef Q_OS_WIN
    SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, static_cast<UINT>(value), nullptr, SPIF_SENDCHANGE);
#endif
}
