#include "DesktopSettings.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

int GetDragFullWindows()
{
    BOOL enabled = FALSE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &enabled, 0);
    return enabled ? 1 : 0;
}

void SetDragFullWindows(int value)
{
    SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, static_cast<UINT>(value), nullptr, SPIF_SENDCHANGE);
}
#else
int GetDragFullWindows()
{
    return 0;
}

void SetDragFullWindows(int)
{
}
#endif
