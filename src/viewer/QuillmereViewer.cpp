#include "QuillmereViewer.h"
#include "Application.h"
#include "DesktopSettings.h"
#include "DrawGrid.h"
#include "Error.h"
#include "Fonts.h"
#include "GridGeometry.h"
#include "SettingsStore.h"
#include "SettledAction.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

namespace {
const QSize InitialClientSize(772, 520);
constexpr int StatusBarHeight = 19;

const QDockWidget::DockWidgetFeatures DockedFeatures = QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
const QDockWidget::DockWidgetFeatures FloatingFeatures = DockedFeatures | QDockWidget::DockWidgetClosable;
} // namespace

TfmTarget::TfmTarget(Application &application, DesktopSettings &desktop, QWidget *parent)
    : QMainWindow(parent)
    , m_app(application)
    , m_desktop(desktop)
    , m_fontDataList(std::make_shared<const RecordList>())
    , m_cellSize(DefaultCellSize)
{
    setObjectName(QStringLiteral("fmTarget"));
    setWindowTitle(ApplicationTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    m_app.Guard([this] { ReadCellSize(); });
    UpdateGlyphFont();
    m_layoutWhenSettled = new SettledAction([this] { m_app.Guard([this] { FormResize(); }); }, this);
    CreateGrid();
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(StatusBarHeight);
    setStatusBar(StatusBar1);
    CreateMenu();
    resize(InitialClientSize);
    FormCreate();
}

TfmTarget::~TfmTarget() = default;

void TfmTarget::CreateGrid()
{
    DrawGrid1 = new TDrawGrid(this);
    DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
    DrawGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(DrawGrid1);
    // The arrow keys work from the start, before the first click.
    DrawGrid1->setFocus();
    connect(DrawGrid1, &TDrawGrid::DrawCell, this, &TfmTarget::DrawGrid1DrawCell);
    connect(DrawGrid1, &TDrawGrid::MouseDown, this, [this](Qt::MouseButton button, QPoint at) {
        m_app.Guard([&] { DrawGrid1MouseDown(button, at); });
    });
    connect(DrawGrid1, &TDrawGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        m_app.Guard([&] { DrawGrid1KeyDown(key, modifiers); });
    });
    connect(DrawGrid1, &TDrawGrid::ZoomWheel, this, [this](int steps) { m_app.Guard([&] { ZoomBy(steps); }); });
    connect(DrawGrid1, &TDrawGrid::ToolTipWanted, this,
            [this](int index, QPoint globalAt) { m_app.Guard([&] { DrawGrid1ToolTip(index, globalAt); }); });
    connect(DrawGrid1, &TDrawGrid::TopLeftChanged, this, m_app.Guarded([this] { DrawGrid1TopLeftChanged(); }));
    connect(DrawGrid1, &TDrawGrid::DblClick, this, m_app.Guarded([this] { DrawGrid1DblClick(); }));
    connect(DrawGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_app.Guard([&] { DrawGrid1ContextMenu(at); }); });
    // The window's size, the dock separator and docking all change the grid's
    // size; the layout follows once the change is over.
    connect(DrawGrid1, &TDrawGrid::Resized, this, [this] {
        if (!m_snapping)
            m_layoutWhenSettled->Request();
    });
}

void TfmTarget::CreateMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The grid takes the keys itself; the menu only shows them.
    const auto addItem = [this](const QString &text, const char *name, const QKeySequence &keys, auto handler) {
        QAction *action = PopupMenu1->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, m_app.Guarded(handler));
        return action;
    };
    actCopy = addItem(QStringLiteral("コピー"), "C1", QKeySequence::Copy, [this] { actCopyClick(); });
    PopupMenu1->addSeparator();
    actZoomIn = addItem(QStringLiteral("セルを大きく"), "actZoomIn", QKeySequence(QStringLiteral("Ctrl++")),
                        [this] { ZoomBy(1); });
    actZoomOut = addItem(QStringLiteral("セルを小さく"), "actZoomOut", QKeySequence(QStringLiteral("Ctrl+-")),
                         [this] { ZoomBy(-1); });
    actZoomReset = addItem(QStringLiteral("セルを標準の大きさに"), "actZoomReset", QKeySequence(QStringLiteral("Ctrl+0")),
                           [this] { SetCellSize(DefaultCellSize); });
    PopupMenu1->addSeparator();
    actCopyNotice = PopupMenu1->addAction(QStringLiteral("コピーの後にメッセージを表示する"));
    actCopyNotice->setObjectName(QStringLiteral("actCopyNotice"));
    actCopyNotice->setCheckable(true);
    actCopyNotice->setChecked(true);
    connect(actCopyNotice, &QAction::triggered, this, &TfmTarget::CopyNoticeSwitchChanged);
}

void TfmTarget::ShowCopyNoticeSwitch(bool on)
{
    actCopyNotice->setChecked(on);
}

void TfmTarget::ReadCellSize()
{
    const QString stored = SettingsStore().ReadString(SettingsKeys::CellSize);
    bool isNumber = false;
    const int size = stored.toInt(&isNumber);
    if (stored.isEmpty())
        return;
    if (!isNumber || size != BoundedCellSize(size))
        throw Error(QStringLiteral("設定値 \"%1\" の \"%2\" はセルの大きさ (%3〜%4 ピクセル) ではありません。%5 ピクセルで表示します")
                        .arg(SettingsKeys::CellSize, stored)
                        .arg(SmallestCellSize)
                        .arg(LargestCellSize)
                        .arg(DefaultCellSize));
    m_cellSize = size;
}

void TfmTarget::FormCreate()
{
    DrawGrid1->SetCellSize(m_cellSize, RowHeightFor(m_cellSize));
    DrawGrid1->SetDimensions(1, 1);
    Cols = 1;
    Rows = 1;
    SavedDragFullWindows = m_desktop.GetDragFullWindows();
    ConnectApplication();
    setVisible(false);
    SetSizeLimits();
}

void TfmTarget::ConnectApplication()
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        m_app.Guard([&] { state == Qt::ApplicationActive ? AppActivate() : AppDeactivate(); });
    });
}

void TfmTarget::SetSizeLimits()
{
    // The frame is known only once the window is shown, and can change later.
    const QSize frame = frameGeometry().size() - size();
    if (frame == m_frame)
        return;
    m_frame = frame;
    const SizeLimits limits = WindowSizeLimits(screen()->geometry().size(), frame, DrawGrid1->FrameExtra(),
                                               StatusBar1->height(), RowPitchFor(m_cellSize));
    setMinimumSize(limits.minimum);
    setMaximumSize(limits.maximum);
}

void TfmTarget::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    SetSizeLimits();
}

void TfmTarget::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    SetSizeLimits();
}

void TfmTarget::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    SetSizeLimits();
    if (!m_snapping)
        m_layoutWhenSettled->Request();
}

void TfmTarget::FormResize()
{
    // The window system reports some sizes late, after the grid was laid out
    // for them already; laying out again would only repeat the details, and
    // any error they raised.
    const bool unchanged = m_dockChange == DockChange::None && DrawGrid1->ClientSize() == m_laidOutSize &&
                           m_fontDataList == m_laidOutList;
    if (!unchanged)
        RelayoutGrid();
}

bool TfmTarget::RunPendingLayout()
{
    return m_layoutWhenSettled->RunPending();
}

void TfmTarget::ShowSearchResult(std::vector<FontDataStruct> list)
{
    ShowSearchResult(std::make_shared<const RecordList>(std::move(list)));
}

void TfmTarget::ShowSearchResult(const SharedRecords &list)
{
    m_fontDataList = list;
    DrawGrid1->SetTopRow(0);
    m_current = 0;
    RelayoutGrid();
}

void TfmTarget::RelayoutGrid()
{
    if (m_dockChange != DockChange::None && m_panel)
        SetDockPanelVisible(m_panel, !m_panel->isFloating());
    m_dockChange = DockChange::None;
    // Bring the children's geometry up to date with a dock that has just come or gone.
    layout()->activate();
    // This is the layout that a resize or a dock change was waiting for.
    m_layoutWhenSettled->Cancel();
    m_laidOutList = m_fontDataList;
    const QSize client = DrawGrid1->ClientSize();
    const GridGeometry geometry = GridGeometryFor(client.width(), client.height(), ItemCount(), m_cellSize);
    SnapHeight(geometry.clientHeight);
    m_laidOutSize = DrawGrid1->ClientSize();
    Cols = geometry.cols;
    Rows = geometry.rows;
    DrawGrid1->SetDimensions(Cols, Rows);
    if (ItemCount() != 0) {
        // The current record keeps its index; its row follows the columns.
        ScrollToShow(m_current);
        DrawGrid1->viewport()->update();
        ShowCharacterInfo();
    }
}

void TfmTarget::SetCellSize(int cellSize)
{
    const int bounded = BoundedCellSize(cellSize);
    if (bounded == m_cellSize)
        return;
    const int height = DrawGrid1->ClientSize().height();
    if (height != m_zoomedHeight)
        m_zoomBaseHeight = height;
    m_cellSize = bounded;
    UpdateGlyphFont();
    DrawGrid1->SetCellSize(m_cellSize, RowHeightFor(m_cellSize));
    // The height limits count whole rows of the new height.
    m_frame = QSize(-1, -1);
    SetSizeLimits();
    // The window keeps about the height it had before these changes, to the
    // nearest whole row: the layout's rounding down would shrink it a little at every step.
    const int pitch = RowPitchFor(m_cellSize);
    SnapHeight(RowsHoldingPanel(std::max(1, (m_zoomBaseHeight + pitch / 2) / pitch) * pitch));
    RelayoutGrid();
    m_zoomedHeight = DrawGrid1->ClientSize().height();
    // Used for the session even where the settings cannot keep it.
    SettingsStore().WriteString(SettingsKeys::CellSize, QString::number(m_cellSize));
}

void TfmTarget::ZoomBy(int steps)
{
    SetCellSize(m_cellSize + steps * CellSizeStep);
}

// The grid's client height in whole rows, at least gridClientHeight and tall
// enough for the panel beside it: the program's own choice of height never
// hides the panel's lower part.
int TfmTarget::RowsHoldingPanel(int gridClientHeight)
{
    const int pitch = RowPitchFor(m_cellSize);
    layout()->activate();
    const int besideGrid = height() - DrawGrid1->ClientSize().height();
    const int needed = std::max(gridClientHeight, layout()->minimumSize().height() - besideGrid);
    return (needed + pitch - 1) / pitch * pitch;
}

void TfmTarget::SnapHeight(int gridClientHeight)
{
    const int change = gridClientHeight - DrawGrid1->ClientSize().height();
    if (change == 0)
        return;
    // The resize this causes is already snapped; it needs no layout of its own.
    m_snapping = true;
    resize(width(), height() + change);
    layout()->activate();
    m_snapping = false;
}

int TfmTarget::RowsInView() const
{
    return VisibleRows(DrawGrid1->ClientSize().height(), m_cellSize);
}

void TfmTarget::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_app.Guard([this] { FormActivate(); });
}

void TfmTarget::FormActivate()
{
    DrawGrid1->viewport()->update();
}

void TfmTarget::AppActivate()
{
    m_desktop.SetDragFullWindows(0);
}

void TfmTarget::AppDeactivate()
{
    RepaintOnClick = true;
    m_desktop.SetDragFullWindows(SavedDragFullWindows);
}

void TfmTarget::closeEvent(QCloseEvent *event)
{
    m_app.Guard([this] { FormClose(); });
    event->accept();
}

void TfmTarget::keyPressEvent(QKeyEvent *event)
{
    bool zoomed = false;
    m_app.Guard([&] { zoomed = ZoomKeyDown(event->key(), event->modifiers()); });
    if (!zoomed)
        QMainWindow::keyPressEvent(event);
}

void TfmTarget::FormClose()
{
    hide();
    if (m_panel)
        m_panel->hide();
    // No deactivation is promised after quit(), so the setting is restored
    // here too; restoring it twice is harmless.
    m_desktop.SetDragFullWindows(SavedDragFullWindows);
    // Ends the program whatever window still shows: quit() would first ask
    // every window to close, and one may refuse (the copy notice stays when
    // its switch cannot be written).
    QCoreApplication::exit(0);
}

void TfmTarget::DockSearchPanel(QDockWidget *panel)
{
    m_panel = panel;
    panel->setAllowedAreas(Qt::RightDockWidgetArea);
    addDockWidget(Qt::RightDockWidgetArea, panel);
    SetDockPanelVisible(panel, true);
    // The first height, made for the default cell size, in whole rows of the remembered one.
    SnapHeight(RowsHoldingPanel(DrawGrid1->ClientSize().height()));
    m_layoutWhenSettled->Request();
    panel->installEventFilter(this);
    connect(panel, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        m_app.Guard([&] { floating ? RightDockPanelUnDock() : RightDockPanelDockDrop(); });
    });
}

// A dock comes back at the end of its gesture, dropped or double-clicked: the
// strip and the grid follow as soon as it is in place.
void TfmTarget::RightDockPanelDockDrop()
{
    m_dockChange = DockChange::Docked;
    m_layoutWhenSettled->RequestAfterGesture();
}

// Undocking happens in the middle of a drag; the grid follows once it is over.
void TfmTarget::RightDockPanelUnDock()
{
    m_dockChange = DockChange::Undocked;
    m_layoutWhenSettled->Request();
}

void TfmTarget::SetDockPanelVisible(QDockWidget *panel, bool open)
{
    // Docked, the panel has no close box; floating, closing it docks it again.
    panel->setFeatures(open ? DockedFeatures : FloatingFeatures);
    if (open)
        resizeDocks({panel}, {width() / 3}, Qt::Horizontal);
}

bool TfmTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == m_panel && KeepPanel(m_panel)) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TfmTarget::KeepPanel(QDockWidget *panel)
{
    // A panel closed while it floats could not be brought back: it docks
    // instead. Only closing the main window hides it.
    if (!panel->isFloating() || !isVisible())
        return false;
    panel->setFloating(false);
    return true;
}
