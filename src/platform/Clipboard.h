#pragma once
// The system clipboard, written as Unicode text.

#include <QString>

// Replaces the clipboard's contents with text (and, where the window system
// has one, the primary selection). An unavailable clipboard is an error.
void SetClipboardText(const QString &text);
