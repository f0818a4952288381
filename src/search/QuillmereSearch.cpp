#include "QuillmereSearch.h"
#include "PictureBox.h"
#include "Quillmere.h"
#include "QuillmereViewer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

QString StrokeCondition;
int CodeType = 0;

TfmSearch::TfmSearch(QWidget *parent)
    : QDockWidget(QStringLiteral("検索"), parent)
{
    fmSearch = this;
    FormCreate();
}

TfmSearch::~TfmSearch() = default;

void TfmSearch::FormCreate()
{
    fmTarget->DockSearchPanel(this);
    show();
    fmTarget->show();
}

void TfmSearch::btnSearchClick()
{
}

QList<QLineEdit *> TfmSearch::InfoFields() const
{
    return {};
}
