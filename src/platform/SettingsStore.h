#pragma once
// The per-user settings key: opened (and created) for one use, then closed.
// On Windows this is HKCU\Software\Orvellon\Quillmere\Record; elsewhere the
// native settings file of organisation "Orvellon", application "Quillmere",
// group "Record". Only string values are stored.

#include <QString>
#include <memory>

class QSettings;

class SettingsStore
{
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // A missing value reads as the empty text. A value of another kind, or a
    // store that could not be read whole, is an error; where errors are
    // deferred, the value reads as what could be read of it.
    QString ReadString(const QString &name) const;
    // Written through at once. A store that cannot be written, or that could
    // not be read (rewriting it would lose what it holds), is an error, and the
    // store is left exactly as it was.
    void WriteString(const QString &name, const QString &value);

private:
    std::unique_ptr<QSettings> m_settings;
    QString m_readProblem; // why the store could not be read whole; empty if it could
};

// While one of these exists, settings errors are kept instead of raised, and
// when the outermost one ends they are shown together as one error. Start-up
// reads and writes several values; a damaged store then costs those values,
// not the rest of the start-up, and the user is told once.
class DeferredSettingsErrors
{
public:
    DeferredSettingsErrors();
    ~DeferredSettingsErrors();
    DeferredSettingsErrors(const DeferredSettingsErrors &) = delete;
    DeferredSettingsErrors &operator=(const DeferredSettingsErrors &) = delete;
};

namespace SettingsKeys {
inline const QString DisableDialogCopy = QStringLiteral("DisableDiallogCopy");
inline const QString SelectType = QStringLiteral("SelectType");
inline const QString Font = QStringLiteral("Font");
} // namespace SettingsKeys
