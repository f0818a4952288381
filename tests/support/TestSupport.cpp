#include "TestSupport.h"
#include "Application.h"
#include "CodePage.h"
#include "FontData.h"
#include "Fonts.h"
#include "Quillmere.h"
#include "QuillmereRadical.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "RadicalTable.h"
#include "SjisUserArea.h"
#include "dlCopy.h"

#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>
#include <shapefil.h>
#ifdef Q_OS_WIN
#include <string>
#include <windows.h>
#else
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The message is stored before the hook runs, so the hook can already inspect it. The answer is 1
// whatever the flags ask.
int UiRecorder::ShowMessageBox(const QString &text, const QString &caption, int flags)
{
    messages.push_back({text, caption, flags});
    if (whileMessageShown)
        whileMessageShown();
    return 1;
}

void UiRecorder::ShowError(const QString &text)
{
    errors.push_back(text);
    if (whileErrorShown)
        whileErrorShown();
}

// With no handler set, the dialog counts as rejected without being shown, so a test never blocks
// waiting for a user.
int UiRecorder::ShowModal(QDialog &dialog)
{
    return modal ? modal(dialog) : int(QDialog::Rejected);
}

void UiRecorder::SoundBeep()
{
    ++beeps;
}

// Forgets what was recorded but keeps the hooks and the modal handler, which stay in force for the
// next step of a test.
void UiRecorder::Clear()
{
    messages.clear();
    errors.clear();
    beeps = 0;
}

#ifdef Q_OS_WIN
namespace {
// The key that stands in for HKEY_CURRENT_USER while a ScopedSettings lives.
std::wstring PrivateUserKey(const QTemporaryDir &dir)
{
    // The temporary folder's unique name keeps test processes apart, and lets the destructor
    // arrive at the same key again.
    return L"Software\\Quillmere tests\\" + QFileInfo(dir.path()).fileName().toStdWString();
}
} // namespace
#endif

ScopedSettings::ScopedSettings()
{
#ifdef Q_OS_WIN
    // The store is the registry: HKEY_CURRENT_USER is pointed at a private key.
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, PrivateUserKey(m_dir).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CURRENT_USER, key) != ERROR_SUCCESS)
        qFatal("cannot give the test a registry of its own");
    RegCloseKey(key);
#endif
    // QSettings objects that already exist keep their old path, so this object must be made before
    // the code under test opens its settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
}

ScopedSettings::~ScopedSettings()
{
#ifdef Q_OS_WIN
    // The override has to end before the deletion: the key's path is relative to the real
    // HKEY_CURRENT_USER and would otherwise be looked up inside the private key.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, PrivateUserKey(m_dir).c_str());
#endif
    // Back to the private test home the test runner set, never the user's.
    const QString home = QDir::homePath() + QStringLiteral("/.config");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home);
}

QString ScopedSettings::StoreFile() const
{
    return m_dir.path() + QStringLiteral("/Orvellon/Quillmere.conf");
}

// Three outcomes: nullopt means the caller runs the row itself, an empty string means the row
// passed in a child process, and any other text says why it did not.
std::optional<QString> RunWithoutRootRights()
{
#ifdef Q_OS_WIN
    // No root on Windows: the row runs here.
    return std::nullopt;
#else
    if (geteuid() != 0)
        return std::nullopt;
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        return QStringLiteral("there is no user nobody to run the row as");
    // Copied at once, because getpwnam returns static storage that a later lookup may overwrite.
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    // A home, a temporary folder and a run-time folder the child owns, and a
    // copy of the program in it: the build folder may lie where nobody cannot go.
    QTemporaryDir home;
    const QString program = home.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!QFile::copy(QCoreApplication::applicationFilePath(), program) ||
        chown(QFile::encodeName(home.path()).constData(), uid, gid) != 0)
        return QStringLiteral("cannot hand %1 to nobody").arg(home.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
        environment.insert(QString::fromLatin1(name), home.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before the program is loaded. The groups must go while it is still root,
    // so setuid comes last. _exit skips the exit handlers inherited from the parent, and 125 makes
    // the row count as failed.
    child.setChildProcessModifier([uid, gid] {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(125);
    });
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    // Qt Test runs a single row when given function:tag. For function opens and tag locked the
    // argument is opens:locked, and the line looked for ends in ::opens(locked).
    const QString row = function + QLatin1Char(':') + tag;
    // Passed, not skipped: the row's own result line.
    const QRegularExpression passed(QStringLiteral("^PASS   : \\S+::") +
                                        QRegularExpression::escape(function + QLatin1Char('(') + tag + QLatin1Char(')')),
                                    QRegularExpression::MultilineOption);
    // In the child the effective user is no longer root, so this function returns nullopt there
    // and the row runs without starting another child.
    child.start(program, {row});
    constexpr int ChildMilliseconds = 120000;
    const bool finished = child.waitForFinished(ChildMilliseconds);
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
        output.contains(passed))
        return QString();
    return QStringLiteral("row %1 as nobody (exit %2):\n%3").arg(row).arg(child.exitCode()).arg(output);
#endif
}

bool MakeFifo(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return false;
#else
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
}

std::vector<FixtureColumn> CharacterColumns(int width)
{
    std::vector<FixtureColumn> columns;
    // Columns before FirstOnyomiColumn are always 8 bytes wide; width applies from that column on.
    for (int i = 0; i < FontDataColumnCount; ++i)
        columns.push_back({QLatin1String(FontDataColumns[i].name), 'C', i < FirstOnyomiColumn ? 8 : width});
    return columns;
}

// Rows are matched to columns by name: a column the row does not mention is written as NULL, and a
// value under an unknown name is ignored. The entries of deleted are row indexes from 0.
void WriteDbf(const QString &path, const std::vector<FixtureColumn> &columns, const std::vector<FixtureRow> &rows,
              const std::vector<int> &deleted)
{
    SAHooks hooks;
#ifdef SHPAPI_UTF8_HOOKS
    // Windows: the local code page may not hold every character of the path.
    SASetupUtf8Hooks(&hooks);
    const QByteArray name = path.toUtf8();
#else
    SASetupDefaultHooks(&hooks);
    const QByteArray name = QFile::encodeName(path);
#endif
    DBFHandle handle = DBFCreateLL(name.constData(), ShapelibJapaneseLanguageDriver, &hooks);
    // A failure here leaves only this function; the caller carries on without a table.
    QVERIFY2(handle, qPrintable(path));
    // Zero decimals: numeric columns hold whole numbers, so a fraction in a fixture is lost.
    for (const FixtureColumn &column : columns)
        DBFAddNativeFieldType(handle, column.name.toLatin1().constData(), column.type, column.width, 0);
    const CodePage &japanese = CodePage::Japanese();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int field = 0; field < static_cast<int>(columns.size()); ++field) {
            const FixtureColumn &column = columns[static_cast<size_t>(field)];
            const QString text = rows[static_cast<size_t>(row)].value(column.name);
            // shapelib takes a number's value, which it writes right-aligned
            // as dBASE does, never its text.
            if (text.isEmpty())
                DBFWriteNULLAttribute(handle, row, field);
            else if (column.type == 'N' || column.type == 'F')
                DBFWriteDoubleAttribute(handle, row, field, text.toDouble());
            else
                DBFWriteStringAttribute(handle, row, field, japanese.Encode(text).constData());
        }
    }
    // Marking needs the records to exist, hence after the rows. A marked record stays in the file
    // and later ones keep their numbers.
    for (int row : deleted)
        DBFMarkRecordDeleted(handle, row, 1);
    DBFClose(handle);
}

DataFolder::DataFolder(const std::vector<FixtureRow> &rows)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("database"));
    WriteDbf(TablePath(), CharacterColumns(), rows);
}

QString DataFolder::DatabaseFolder() const
{
    return m_dir.path() + QStringLiteral("/database/");
}

QString DataFolder::TablePath() const
{
    return DatabaseFolder() + QStringLiteral("Data.dbf");
}

namespace {
// The program of the ScopedForms alive now, for the accessors below.
Quillmere *g_program = nullptr;

Quillmere &Program()
{
    if (!g_program)
        qFatal("no ScopedForms alive");
    return *g_program;
}
} // namespace

// m_ownDesktop is not constructed yet when it is passed on. That works because the other
// constructor only binds the reference and first uses it in its body, after the members are built.
ScopedForms::ScopedForms(UiRecorder &ui, const QString &baseDir, const QStringList &fontFamilies)
    : ScopedForms(ui, m_ownDesktop, baseDir, fontFamilies)
{
}

// An empty list selects FontFamilySource, so it cannot be used to simulate a machine without
// fonts.
ScopedForms::ScopedForms(UiRecorder &ui, DesktopSettings &desktop, const QString &baseDir,
                         const QStringList &fontFamilies)
    : m_fonts(fontFamilies.isEmpty() ? std::make_unique<FontFamilySource>()
                                     : std::make_unique<ListedFontFamilies>(fontFamilies))
{
    if (g_program)
        qFatal("a second ScopedForms while one is alive");
    m_program = std::make_unique<Quillmere>(baseDir, Machine{ui, *m_fonts, desktop});
    // Set before Start, so that a recorder hook called during start-up can already use the
    // accessors.
    g_program = m_program.get();
    m_program->Start();
}

ScopedForms::~ScopedForms()
{
    // Cleared first, so an accessor called during teardown stops the test instead of reaching a
    // half-destroyed program.
    g_program = nullptr;
    m_program.reset();
}

TfmTarget *Viewer()
{
    return &Program().Viewer();
}

TfmSearch *Panel()
{
    return &Program().Panel();
}

TfmRadical *Picker()
{
    return &Program().Picker();
}

TDlgCopy *Notice()
{
    return &Program().Notice();
}

// Row i is predictable: for i = 30, UNICODE is 4E1E and StrokeN has wrapped round to 1. RadicalN
// wraps in the same way after LastKangxiRadical. Columns not set here become NULL in WriteDbf.
std::vector<FixtureRow> NumberedRows(int count)
{
    std::vector<FixtureRow> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        FixtureRow row;
        row[QStringLiteral("SJISCODE")] = UserDefinedSjisCode(i);
        row[QStringLiteral("UNICODE")] = QString::number(0x4E00 + i, 16).toUpper();
        row[QStringLiteral("StrokeN")] = QString::number(1 + i % 30);
        row[QStringLiteral("RadicalN")] = QString::number(1 + i % LastKangxiRadical);
        rows.push_back(row);
    }
    return rows;
}
