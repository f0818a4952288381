#pragma once
// The main window: the character grid, and the dock strip for the search panel.

#include "CharacterSearch.h"
#include "FontData.h"
#include "Fonts.h"

#include <QFont>
#include <QMainWindow>
#include <vector>

class Application;
class DesktopSettings;
class QAction;
class QDockWidget;
class QMenu;
class QPainter;
class QStatusBar;
class SettledAction;
class TDrawGrid;

enum class PaintModes { Full, EraseCurrent, Step };

// The main window's caption, which is the application's title too.
inline const QString ApplicationTitle = QStringLiteral("Veltype 拡張人名外字検索");

class TfmTarget : public QMainWindow
{
    Q_OBJECT
public:
    // desktop: the drag-full-windows setting, off while the program is active.
    TfmTarget(Application &application, DesktopSettings &desktop, QWidget *parent = nullptr);
    ~TfmTarget() override;

    // Takes a search's whole result as the list the grid shows, starting again
    // at its first cell scrolled into view, and lays the grid out for it.
    void ShowSearchResult(const SharedRecords &list);
    void ShowSearchResult(std::vector<FontDataStruct> list);
    // Lays the grid out for the current list and width; keeps the current record current.
    void RelayoutGrid();
    // Tells whoever shows the details which record is current.
    void ShowCharacterInfo();
    // The record of the current cell; none while the list is empty.
    const FontDataStruct *CurrentRecord() const;
    // The current search result: cell k of the grid shows element k.
    const std::vector<FontDataStruct> &FontDataList() const { return *m_fontDataList; }
    int ItemCount() const { return static_cast<int>(m_fontDataList->size()); }

    // The typeface every cell is drawn in; a change repaints the grid.
    void SetTypeface(const QString &typeface);

    // Docks a panel into the right strip, opening it.
    void DockSearchPanel(QDockWidget *panel);
    // Runs at once a layout that waits for a resize or a drag to settle;
    // false when none was waiting.
    bool RunPendingLayout();

    TDrawGrid *DrawGrid1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *actCopy = nullptr;

    int Cols = 0;
    int Rows = 0;
    int CurRow = 0;
    int CurCol = 0;
    int PrevRow = 0;
    int PrevCol = 0;

signals:
    // The current cell shows another record, or the same after a new layout.
    void CurrentRecordChanged(const FontDataStruct &record);
    // A double click or the popup item asks for the current record's character to be copied.
    void CopyRequested(const FontDataStruct &record);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // No menu of toolbars and docks: it could hide the search panel for good.
    QMenu *createPopupMenu() override { return nullptr; }

private:
    // Creation, by area.
    void FormCreate();
    void CreateGrid();
    void CreateMenu();
    void ConnectApplication();
    // Sets the size limits for the window frame as now known; again when it changes.
    void SetSizeLimits();

    // Layout.
    void FormResize();
    void FormActivate();
    void SnapHeight(int gridClientHeight);
    void RemapCurrentCells(int newCols);

    // Painting.
    void DrawGrid1DrawCell(QPainter &painter, int col, int row, const QRect &rect);
    void DrawCharacterCell(QPainter &painter, const FontDataStruct &record, const QRect &rect);
    void RepaintGrid(PaintModes mode);
    int CurrentIndex() const;
    int PreviousIndex() const;
    // The record at a list index that the grid shows; none outside the list.
    const FontDataStruct *ListedRecord(int index) const;

    // Selection and navigation.
    void DrawGrid1MouseDown(Qt::MouseButton button, int x, int y);
    void DrawGrid1KeyDown(int key);
    void DrawGrid1ContextMenu(const QPoint &at);
    void DrawGrid1TopLeftChanged();
    void DrawGrid1DblClick();
    void actCopyClick();
    void MoveCurrent(int dRow, int dCol);

    // Docking.
    void RightDockPanelDockDrop();
    void RightDockPanelUnDock();
    void SetDockPanelVisible(QDockWidget *panel, bool open);
    bool KeepPanel(QDockWidget *panel);

    // Activation and close.
    void AppActivate();
    void AppDeactivate();
    void FormClose();

    enum class DockChange { None, Docked, Undocked };

    Application &m_app;
    DesktopSettings &m_desktop;
    SharedRecords m_fontDataList;
    SharedRecords m_laidOutList; // the list the grid was last laid out for
    QString m_typeface;
    QFont m_glyphFont; // the typeface at the size every cell's character is drawn in
    AsciiAdvances m_codeAdvances; // of the font the codes are drawn in
    SettledAction *m_layoutWhenSettled = nullptr;
    QDockWidget *m_panel = nullptr;
    DockChange m_dockChange = DockChange::None;
    QSize m_laidOutSize; // the grid's client size at the last layout
    QSize m_frame{-1, -1}; // the window frame the size limits were set for
    int SavedDragFullWindows = 0;
    bool RepaintOnClick = false;
    bool m_snapping = false;
};
