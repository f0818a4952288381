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

    // A missing value reads as the empty text; a value of another kind is an error.
    QString ReadString(const QString &name) const;
    // Written through at once; a store that cannot be written is an error.
    void WriteString(const QString &name, const QString &value);

private:
    std::unique_ptr<QSettings> m_settings;
};

namespace SettingsKeys {
inline const QString DisableDialogCopy = QStringLiteral("DisableDiallogCopy");
inline const QString SelectType = QStringLiteral("SelectType");
inline const QString Font = QStringLiteral("Font");
} // namespace SettingsKeys
