#pragma once
// The main window: the character grid, and the dock strip for the search panel.

#include <QMainWindow>

class QDockWidget;

enum class PaintModes { Full, EraseCurrent, Step };

class TfmTarget : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfmTarget(QWidget *parent = nullptr);
    ~TfmTarget() override;

    // Lays the grid out for the current list and width; keeps the current record current.
    void RelayoutGrid();
    // Shows the current record on the search panel's info tab.
    void ShowCharacterInfo();
    // Docks a panel into the right strip, opening it.
    void DockSearchPanel(QDockWidget *panel);

    int Cols = 0;
    int Rows = 0;
    int ItemCount = 0;
    int CurRow = 0;
    int CurCol = 0;
    int PrevRow = 0;
    int PrevCol = 0;
    PaintModes PaintMode = PaintModes::Full;
};
