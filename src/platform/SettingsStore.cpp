#include "SettingsStore.h"
#include "Error.h"

#include <QSettings>

namespace {
const QString Organisation = QStringLiteral("Orvellon");
const QString ApplicationName = QStringLiteral("Quillmere");
const QString Group = QStringLiteral("Record");

QString StoreName(const QSettings &settings)
{
    return settings.fileName();
}
} // namespace

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                                             ApplicationName))
{
    m_settings->beginGroup(Group);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::ReadString(const QString &name) const
{
    if (m_settings->status() == QSettings::FormatError)
        throw Error(QStringLiteral("設定 %1 を読めません (形式が壊れています)").arg(StoreName(*m_settings)));
    const QVariant value = m_settings->value(name);
    if (!value.isValid())
        return QString();
    if (value.metaType().id() != QMetaType::QString)
        throw Error(QStringLiteral("設定値 \"%1\" は文字列ではありません (%2)").arg(name, StoreName(*m_settings)));
    return value.toString();
}

void SettingsStore::WriteString(const QString &name, const QString &value)
{
    if (!m_settings->isWritable())
        throw Error(QStringLiteral("設定値 \"%1\" を書き込めません (%2)").arg(name, StoreName(*m_settings)));
    m_settings->setValue(name, value);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw Error(QStringLiteral("設定値 \"%1\" を書き込めません (%2)").arg(name, StoreName(*m_settings)));
}
