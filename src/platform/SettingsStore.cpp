#include "SettingsStore.h"
#include "Error.h"
#include "FileBuffer.h"
#include "FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

namespace {
const QString Organisation = QStringLiteral("Orvellon");
const QString ApplicationName = QStringLiteral("Quillmere");
const QString Group = QStringLiteral("Record");
const QString *const ProgramKeys[] = {&SettingsKeys::DisableDialogCopy, &SettingsKeys::SelectType,
                                      &SettingsKeys::Font, &SettingsKeys::CellSize};

QString Key(const QString &name)
{
    return Group + QLatin1Char('/') + name;
}

QString NotText(const QString &name, const QString &store)
{
    return QStringLiteral("設定値 \"%1\" は文字列ではありません (%2)").arg(name, store);
}

#ifndef Q_OS_WIN
// The store holds a few short values (ProgramKeys): a file this large is not the program's.
constexpr qint64 MaxStoreBytes = 1024 * 1024;
const QString StoreFileName = QStringLiteral("store.conf");

// Qt names the file of an application after its organisation's, which sits
// beside the application's folder; the organisation's file is read by every
// QSettings of the application anyway.
QString StoreFilePath()
{
    const QSettings organisation(QSettings::NativeFormat, QSettings::UserScope, Organisation);
    return QFileInfo(organisation.fileName()).path() + QLatin1Char('/') + Organisation + QLatin1Char('/') +
           ApplicationName + QStringLiteral(".conf");
}

QString Unreadable(const QString &path, const QString &why)
{
    return QStringLiteral("設定ファイル %1 を読めません (%2)。書き換えずにそのまま残します").arg(DisplayPath(path), why);
}

// Whether a settings file holds only what QSettings reads and writes back:
// UTF-8 lines that are blank, comments, [sections] or key=value. QSettings
// passes over other lines in silence.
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

// The settings file's bytes into bytes; empty when they were all read whole,
// else why not. A missing file reads as an empty one.
QString ReadStoreFile(const QString &path, QByteArray &bytes)
{
    FileBuffer file;
    switch (file.Open(path)) {
    case FileBuffer::Opening::Opened:
        break;
    case FileBuffer::Opening::Missing:
        return QString();
    case FileBuffer::Opening::NotRegularFile:
        return Unreadable(path, QStringLiteral("通常のファイルではありません"));
    case FileBuffer::Opening::Unreadable:
        return Unreadable(path, file.ErrorString());
    }
    const qint64 size = file.FileSize();
    if (size > MaxStoreBytes)
        return Unreadable(path, QStringLiteral("%1 バイトあります。設定ファイルは %2 バイトまでです").arg(size).arg(MaxStoreBytes));
    const char *data = size == 0 ? "" : file.Bytes(0, size, size);
    if (!data)
        return Unreadable(path, file.ErrorString().isEmpty() ? QStringLiteral("読み込み中にファイルが短くなりました")
                                                             : file.ErrorString());
    bytes = QByteArray(data, size);
    return ReadsWhole(bytes) ? QString() : Unreadable(path, QStringLiteral("形式が壊れています"));
}

// A settings file's bytes as QSettings reads them. Read from a copy, so that
// Qt never opens the user's file itself and never keeps a stale reading of it.
std::unique_ptr<QSettings> Parsed(const QByteArray &bytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(StoreFileName);
    QFile copy(path);
    if (!folder.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
        throw Error(QStringLiteral("設定を読むための一時ファイル %1 を書けません").arg(DisplayPath(path)));
    copy.close();
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// The line QSettings writes for name and value, from a file of its own.
QByteArray EncodedLine(const QString &name, const QString &value)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(StoreFileName);
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(Key(name), value);
        settings.sync();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("設定値 \"%1\" を書き込めません: 一時ファイル %2 を読めません")
                        .arg(name, DisplayPath(path)));
    const QList<QByteArray> lines = file.readAll().split('\n');
    const auto line = std::find_if(lines.begin(), lines.end(), [](const QByteArray &text) {
        return !text.isEmpty() && !text.startsWith('[');
    });
    return line == lines.end() ? QByteArray() : line->trimmed();
}

// bytes with name's line in the group replaced by line, or line added to the
// group; every other byte as it was, new lines ending as the file's do.
QByteArray WithLine(const QByteArray &bytes, const QString &name, const QByteArray &line)
{
    const QByteArray lineEnd = bytes.contains("\r\n") ? "\r\n" : "\n";
    const QByteArray header = '[' + Group.toUtf8() + ']';
    const QByteArray key = name.toUtf8();
    qsizetype afterHeader = -1;
    bool inGroup = false;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype newline = bytes.indexOf('\n', at);
        const qsizetype next = newline < 0 ? bytes.size() : newline + 1;
        qsizetype end = next;
        while (end > at && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r'))
            --end;
        const QByteArray text = bytes.mid(at, end - at).trimmed();
        const qsizetype equals = text.indexOf('=');
        if (text.startsWith('[')) {
            inGroup = text == header;
            afterHeader = inGroup ? next : afterHeader;
        } else if (inGroup && equals > 0 && text.first(equals).trimmed() == key) {
            return bytes.first(at) + line + bytes.sliced(end);
        }
        at = next;
    }
    if (afterHeader >= 0) {
        const QByteArray before = bytes.first(afterHeader);
        return before + (before.endsWith('\n') ? QByteArray() : lineEnd) + line + lineEnd + bytes.sliced(afterHeader);
    }
    const QByteArray before = bytes.isEmpty() || bytes.endsWith('\n') ? bytes : bytes + lineEnd;
    return before + header + lineEnd + line + lineEnd;
}

// Whether Qt reads edited as the store it read before with only name set to value.
bool ReadsAsWritten(const QSettings &before, const QByteArray &edited, const QString &name, const QString &value)
{
    const std::unique_ptr<QSettings> after = Parsed(edited);
    if (!ReadsWhole(edited) || after->value(Key(name)) != QVariant(value))
        return false;
    QStringList keys = before.allKeys() + after->allKeys();
    keys.removeAll(Key(name));
    return std::all_of(keys.begin(), keys.end(),
                       [&](const QString &other) { return before.value(other) == after->value(other); });
}

void Save(const QString &path, const QByteArray &bytes, const QString &failed)
{
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        throw Error(failed + QStringLiteral("設定フォルダー %1 を作れません").arg(DisplayPath(folder)));
    QSaveFile file(path);
    // A folder that takes no new files still lets its file be written in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(failed + QStringLiteral("設定ファイル %1 は書き込みできません (%2)")
                                 .arg(DisplayPath(path), file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Error(failed + QStringLiteral("設定ファイル %1 に保存できませんでした (%2)")
                                 .arg(DisplayPath(path), file.errorString()));
}
#endif
} // namespace

SettingsStore::SettingsStore()
{
    Load();
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::Load()
{
#ifdef Q_OS_WIN
    // The registry: no file to wait on, and every value is written on its own.
    m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                                             ApplicationName);
    if (m_settings->status() != QSettings::NoError)
        m_readProblem = QStringLiteral("設定 %1 を読めません").arg(m_settings->fileName());
#else
    m_path = StoreFilePath();
    m_bytes.clear();
    m_readProblem = ReadStoreFile(m_path, m_bytes);
    m_settings = Parsed(m_bytes);
#endif
}

QString SettingsStore::ReadString(const QString &name) const
{
    const QVariant value = m_settings->value(Key(name));
    return value.metaType().id() == QMetaType::QString ? value.toString() : QString();
}

QString SettingsStore::ReadProblem() const
{
    QStringList problems;
    if (!m_readProblem.isEmpty())
        problems << m_readProblem;
    const QString store = DisplayPath(m_path.isEmpty() ? m_settings->fileName() : m_path);
    for (const QString *name : ProgramKeys) {
        const QVariant value = m_settings->value(Key(*name));
        if (value.isValid() && value.metaType().id() != QMetaType::QString)
            problems << NotText(*name, store);
    }
    return problems.join(QLatin1Char('\n'));
}

void SettingsStore::WriteString(const QString &name, const QString &value)
{
    const QString failed = QStringLiteral("設定値 \"%1\" を書き込めません: ").arg(name);
    if (!m_readProblem.isEmpty())
        throw Error(failed + m_readProblem);
    const QVariant stored = m_settings->value(Key(name));
    if (stored.metaType().id() == QMetaType::QString && stored.toString() == value)
        return;
#ifdef Q_OS_WIN
    m_settings->setValue(Key(name), value);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw Error(failed + QStringLiteral("設定 %1 に保存できませんでした").arg(m_settings->fileName()));
#else
    const QByteArray edited = WithLine(m_bytes, name, EncodedLine(name, value));
    // Qt writes a whole file from what it read, dropping comments, order and
    // line ends; where one line cannot be changed alone, nothing is.
    if (!ReadsAsWritten(*m_settings, edited, name, value))
        throw Error(failed + QStringLiteral("設定ファイル %1 の中の値を一行だけ書き換えることができないため、そのまま残します")
                                 .arg(DisplayPath(m_path)));
    Save(m_path, edited, failed);
    Load();
#endif
}
