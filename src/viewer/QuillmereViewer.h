#pragma once
// The main window: the character grid, and the dock strip for the search panel.

#include "CharacterSearch.h"
#include "FontData.h"
#include "Fonts.h"

#include <QFont>
#include <QRawFont>
#include <QMainWindow>
#include <optional>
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
enum class Navigation;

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
    std::optional<FontDataStruct> CurrentRecord() const;
    // The current cell: the index of its record in the list.
    int CurrentIndex() const { return m_current; }
    // Makes a record current as a click on it does, scrolling it into view;
    // an index outside the list changes nothing.
    void SetCurrentIndex(int index);
    // The current search result: cell k of the grid shows element k.
    const RecordList &FontDataList() const { return *m_fontDataList; }
    int ItemCount() const { return static_cast<int>(m_fontDataList->size()); }

    // The typeface every cell is drawn in; a change repaints the grid.
    void SetTypeface(const QString &typeface);
    // The side of a cell's glyph box in pixels, within the bounds the grid
    // allows. A change lays the grid out anew, keeps the current cell in view
    // and is remembered in the settings.
    void SetCellSize(int cellSize);
    int CellSize() const { return m_cellSize; }

    // Shows whether the copy notice is switched on, without asking for a change.
    void ShowCopyNoticeSwitch(bool on);

    // Docks a panel into the right strip, opening it.
    void DockSearchPanel(QDockWidget *panel);
    // Runs at once a layout that waits for a resize or a drag to settle;
    // false when none was waiting.
    bool RunPendingLayout();

    TDrawGrid *DrawGrid1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *actCopy = nullptr;
    QAction *actZoomIn = nullptr;
    QAction *actZoomOut = nullptr;
    QAction *actZoomReset = nullptr;
    QAction *actCopyNotice = nullptr;

    int Cols = 0;
    int Rows = 0;

signals:
    // The current cell shows another record, or the same after a new layout.
    void CurrentRecordChanged(const FontDataStruct &record);
    // A double click, Ctrl+C or the popup item asks for the current record's character to be copied.
    void CopyRequested(const FontDataStruct &record);
    // The user switched the copy notice on or off.
    void CopyNoticeSwitchChanged(bool on);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The zoom keys that reach the window from the panel's boxes, which leave them.
    void keyPressEvent(QKeyEvent *event) override;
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
    int RowsHoldingPanel(int gridClientHeight);
    void SnapHeight(int gridClientHeight);
    // Rows the grid shows whole, as the layout counts them.
    int RowsInView() const;
    // Reads the remembered cell size; one that is no size the grid allows is
    // an error naming the setting, and the default stays.
    void ReadCellSize();
    void ZoomBy(int steps);
    // Ctrl with a zoom key changes the cell size; false for any other key.
    bool ZoomKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Painting.
    void DrawGrid1DrawCell(QPainter &painter, int index, const QRect &rect);
    void DrawCharacterCell(QPainter &painter, const ListedCharacter &record, const QRect &rect, bool current);
    void UpdateGlyphFont();
    // Whether the typeface has no glyph of its own for a record's character.
    bool LacksGlyph(const ListedCharacter &record) const;
    void DrawGrid1ToolTip(int index, QPoint globalAt);
    // The record at a list index that the grid shows; none outside the list.
    std::optional<ListedCharacter> ListedRecord(int index) const;
    bool IsListed(int index) const;

    // Selection and navigation.
    void DrawGrid1MouseDown(Qt::MouseButton button, QPoint at);
    void DrawGrid1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void DrawGrid1ContextMenu(const QPoint &at);
    void DrawGrid1TopLeftChanged();
    void DrawGrid1DblClick();
    void actCopyClick();
    void MoveCurrent(Navigation key);
    // Makes index current, repaints the two cells that change and shows the
    // record's details; the view moves by scroll rows and then as far as it
    // must to show the cell.
    void MakeCurrent(int index, int scroll = 0);
    void ScrollToShow(int index);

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
    QRawFont m_glyphTypeface; // m_glyphFont's own typeface, without fallbacks
    int m_cellSize;
    // The grid height a run of cell-size changes keeps to, and the height the
    // last one left: a raise for the panel is not kept once the cells shrink again.
    int m_zoomBaseHeight = 0;
    int m_zoomedHeight = 0;
    int m_current = 0; // the current cell's index in the list
    SettledAction *m_layoutWhenSettled = nullptr;
    QDockWidget *m_panel = nullptr;
    DockChange m_dockChange = DockChange::None;
    QSize m_laidOutSize; // the grid's client size at the last layout
    QSize m_frame{-1, -1}; // the window frame the size limits were set for
    int SavedDragFullWindows = 0;
    bool RepaintOnClick = false;
    bool m_snapping = false;
};
