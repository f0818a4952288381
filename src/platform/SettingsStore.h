#pragma once
// The per-user settings: read whole when opened, written one value at a time.
// On Windows this is HKCU\Software\Orvellon\Quillmere\Record; elsewhere the
// native settings file of organisation "Orvellon", application "Quillmere",
// group "Record". Only string values are stored.

#include <QByteArray>
#include <QString>
#include <memory>

class QSettings;

class SettingsStore
{
public:
    // Reads the store. A settings file is read only when it is a regular file
    // of plausible size, and never waited on (a FIFO, a device).
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // A missing value, one of another kind, or one of a store that could not
    // be read, reads as the empty text; ReadProblem says why.
    QString ReadString(const QString &name) const;
    // Why the store, or one of the program's values in it, could not be read,
    // each fault once on a line of its own; empty when all was read.
    QString ReadProblem() const;
    // Written through at once if it differs from what the store holds. Every
    // other line of a settings file stays as it was, byte for byte. A store
    // that cannot be written, that could not be read (rewriting it would lose
    // what it holds), or that could not be kept line for line, is an error,
    // and the store is left exactly as it was.
    void WriteString(const QString &name, const QString &value);

private:
    void Load();

    QString m_path;     // the settings file; empty where the store is the registry
    QByteArray m_bytes; // the settings file as read
    std::unique_ptr<QSettings> m_settings; // what was read; null if nothing could be
    QString m_readProblem; // why the store could not be read whole; empty if it could
};

namespace SettingsKeys {
inline const QString DisableDialogCopy = QStringLiteral("DisableDiallogCopy");
inline const QString SelectType = QStringLiteral("SelectType");
inline const QString Font = QStringLiteral("Font");
// The side of a cell's glyph box in pixels, as a decimal number.
inline const QString CellSize = QStringLiteral("CellSize");
} // namespace SettingsKeys
