#include "QuillmereViewer.h"
#include "Quillmere.h"

#include <QDockWidget>

TfmTarget::TfmTarget(QWidget *parent)
    : QMainWindow(parent)
{
    fmTarget = this;
    setWindowTitle(ApplicationTitle);
}

TfmTarget::~TfmTarget() = default;

void TfmTarget::RelayoutGrid()
{
}

void TfmTarget::ShowCharacterInfo()
{
}

void TfmTarget::DockSearchPanel(QDockWidget *panel)
{
    addDockWidget(Qt::RightDockWidgetArea, panel);
}
