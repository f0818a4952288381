#pragma once
// Shared test helpers: a scripted application object in place of the modal
// windows, the machine's typefaces and desktop as a test gives them, settings
// kept away from the user's own, and dBASE fixtures written with shapelib.

#include "Application.h"
#include "DesktopSettings.h"
#include "Fonts.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Quillmere;
class TDlgCopy;
class TfmRadical;
class TfmSearch;
class TfmTarget;

// The application object of a test: records message boxes, error displays
// and beeps instead of showing them, and answers modal dialogs through a
// handler (by default: cancelled at once).
class UiRecorder : public Application
{
public:
    struct Message {
        QString text;
        QString caption;
        int flags;
    };

    void Clear();
    std::vector<Message> messages;
    QStringList errors;
    int beeps = 0;
    // Called with each dialog shown modally; returns its result.
    std::function<int(QDialog &)> modal;
    // Called once a message or an error is recorded, while the real one
    // would still be open: what its event loop would let happen meanwhile.
    std::function<void()> whileMessageShown;
    std::function<void()> whileErrorShown;

protected:
    int ShowMessageBox(const QString &text, const QString &caption, int flags) override;
    void ShowError(const QString &text) override;
    int ShowModal(QDialog &dialog) override;
    void SoundBeep() override;
};

// Installed font families as a test lists them.
class ListedFontFamilies : public FontFamilySource
{
public:
    explicit ListedFontFamilies(const QStringList &families)
        : m_families(families) {}
    QStringList Families() const override { return m_families; }

private:
    QStringList m_families;
};

// The desktop's drag-full-windows setting as a value a test reads and sets.
class DesktopValue : public DesktopSettings
{
public:
    int GetDragFullWindows() const override { return dragFullWindows; }
    void SetDragFullWindows(int value) override { dragFullWindows = value; }
    int dragFullWindows = 0;
};

// Points the settings store at a fresh private folder for the object's life;
// on Windows, where the store is the registry, at a private key that stands
// in for HKEY_CURRENT_USER.
class ScopedSettings
{
public:
    ScopedSettings();
    ~ScopedSettings();
    QString Folder() const { return m_dir.path(); }
    // Where the program's settings file lies, found without opening it (none
    // on Windows).
    QString StoreFile() const;

private:
    QTemporaryDir m_dir;
};

// Permissions do not stop root. Run as root, this runs the current test
// function's current row again in a child process of the same test program as
// the user nobody and gives what the child printed if it failed, else an empty
// text; run as anyone else, it gives nothing and the row runs here.
std::optional<QString> RunWithoutRootRights();

// Makes a FIFO (a named pipe that blocks its reader) at path; false where
// none could be made, as on Windows, which has no FIFOs in its file system.
bool MakeFifo(const QString &path);

// One record of a character table: column name to text.
using FixtureRow = QMap<QString, QString>;

struct FixtureColumn {
    QString name;
    char type; // 'C', or 'N' or 'F' for a number
    int width;
};

// The 19 columns of the character database, as character fields.
std::vector<FixtureColumn> CharacterColumns(int width = 24);

// Writes a dBASE table with shapelib: text encoded in code page 932 and the
// header's language driver set to it, numbers right-aligned without decimals.
// Rows listed in deleted are marked deleted.
void WriteDbf(const QString &path, const std::vector<FixtureColumn> &columns, const std::vector<FixtureRow> &rows,
              const std::vector<int> &deleted = {});

// A working directory with database/Data.dbf holding the given rows.
class DataFolder
{
public:
    explicit DataFolder(const std::vector<FixtureRow> &rows = {});
    QString BaseDir() const { return m_dir.path(); }
    QString DatabaseFolder() const;
    QString TablePath() const;

private:
    QTemporaryDir m_dir;
};

// The program's windows over a working directory, started as the program
// starts them, for one test, and destroyed afterwards, with ui as their
// application object. Installed font families can be given; by default the
// system's are used. The desktop is a DesktopValue of its own unless given.
// One lives at a time.
class ScopedForms
{
public:
    ScopedForms(UiRecorder &ui, const QString &baseDir, const QStringList &fontFamilies = {});
    ScopedForms(UiRecorder &ui, DesktopSettings &desktop, const QString &baseDir,
                const QStringList &fontFamilies = {});
    ~ScopedForms();
    ScopedForms(const ScopedForms &) = delete;
    ScopedForms &operator=(const ScopedForms &) = delete;

    Quillmere &Program() { return *m_program; }

private:
    DesktopValue m_ownDesktop;
    std::unique_ptr<FontFamilySource> m_fonts;
    std::unique_ptr<Quillmere> m_program;
};

// The windows of the ScopedForms alive now.
TfmTarget *Viewer();
TfmSearch *Panel();
TfmRadical *Picker();
TDlgCopy *Notice();

// n rows with UNICODE 4E00+i, SJISCODE F040 onwards, StrokeN and RadicalN from i.
std::vector<FixtureRow> NumberedRows(int count);
