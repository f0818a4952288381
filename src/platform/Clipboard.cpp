/*
 * Writes one text to the clipboard and, where supported, to the selection, throwing before either
 * is changed if no clipboard exists.
 */
#include "Clipboard.h"
#include "Error.h"

#include <QClipboard>
#include <QGuiApplication>

void SetClipboardText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw Error(QStringLiteral("クリップボードを開けません"));
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}
