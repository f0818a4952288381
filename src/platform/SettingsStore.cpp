#include "SettingsStore.h"
#include "Application.h"
#include "Error.h"
#include "FilePaths.h"

#include <QFile>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

namespace {
const QString Organisation = QStringLiteral("Orvellon");
const QString ApplicationName = QStringLiteral("Quillmere");
const QString Group = QStringLiteral("Record");

int g_deferring = 0;
QStringList g_deferred;

QString StoreName(const QSettings &settings)
{
    return DisplayPath(settings.fileName());
}

// Raises a settings error, or keeps it (once) while errors are deferred.
void Fail(const QString &problem)
{
    if (g_deferring == 0)
        throw Error(problem);
    if (!g_deferred.contains(problem))
        g_deferred << problem;
}

// Whether a settings file holds only what QSettings reads and writes back:
// UTF-8 lines that are blank, comments, [sections] or key=value. QSettings
// passes over other lines in silence, and its next write would drop them.
bool ReadsWhole(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    return std::all_of(lines.begin(), lines.end(), [](const QString &line) {
        const QString item = line.trimmed();
        return item.isEmpty() || item.startsWith(QLatin1Char(';')) || item.startsWith(QLatin1Char('#')) ||
               (item.startsWith(QLatin1Char('[')) && item.endsWith(QLatin1Char(']'))) ||
               item.contains(QLatin1Char('='));
    });
}

// Empty when the whole store was read; else why it was not.
QString ReadProblem(const QSettings &settings)
{
    const QString broken = QStringLiteral("設定ファイル %1 を読めません (形式が壊れています)").arg(StoreName(settings));
    switch (settings.status()) {
    case QSettings::NoError:
        break;
    case QSettings::FormatError:
        return broken;
    case QSettings::AccessError:
        return QStringLiteral("設定ファイル %1 を読めません (開けません)").arg(StoreName(settings));
    }
    // On Windows the store is the registry, not a file.
    QFile file(settings.fileName());
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("設定ファイル %1 を読めません (%2)").arg(StoreName(settings), file.errorString());
    return ReadsWhole(file.readAll()) ? QString() : broken;
}
} // namespace

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                                             ApplicationName))
{
    m_settings->beginGroup(Group);
    m_readProblem = ReadProblem(*m_settings);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::ReadString(const QString &name) const
{
    if (!m_readProblem.isEmpty())
        Fail(m_readProblem);
    const QVariant value = m_settings->value(name);
    if (!value.isValid())
        return QString();
    if (value.metaType().id() != QMetaType::QString) {
        Fail(QStringLiteral("設定値 \"%1\" は文字列ではありません (%2)").arg(name, StoreName(*m_settings)));
        return QString();
    }
    return value.toString();
}

void SettingsStore::WriteString(const QString &name, const QString &value)
{
    const QString failed = QStringLiteral("設定値 \"%1\" を書き込めません: ").arg(name);
    // QSettings rewrites the whole file from what it read: whatever it could
    // not read would be lost.
    if (!m_readProblem.isEmpty()) {
        Fail(failed + QStringLiteral("設定ファイル %1 を読めないため、書き換えずにそのまま残します")
                          .arg(StoreName(*m_settings)));
        return;
    }
    if (!m_settings->isWritable()) {
        Fail(failed + QStringLiteral("設定ファイル %1 は書き込みできません").arg(StoreName(*m_settings)));
        return;
    }
    m_settings->setValue(name, value);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        Fail(failed + QStringLiteral("設定ファイル %1 に保存できませんでした").arg(StoreName(*m_settings)));
}

DeferredSettingsErrors::DeferredSettingsErrors()
{
    ++g_deferring;
}

DeferredSettingsErrors::~DeferredSettingsErrors()
{
    if (--g_deferring != 0 || g_deferred.isEmpty())
        return;
    const QString problems = g_deferred.join(QLatin1Char('\n'));
    g_deferred.clear();
    Application::Guard([&problems] { Application::ShowException(problems); });
}
