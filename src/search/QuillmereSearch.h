#pragma once
// The search panel: typeface and code display, search conditions, the search
// itself, the copy, and the info tab with the current character's details.

#include "DbfTable.h"

#include <QDockWidget>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class PictureBox;

extern QString StrokeCondition; // "01".."34" or empty
extern int CodeType;            // 0 = Unicode, 1 = SJIS

class TfmSearch : public QDockWidget
{
    Q_OBJECT
public:
    explicit TfmSearch(QWidget *parent = nullptr);
    ~TfmSearch() override;

    void btnSearchClick();
    void btnClipboardClick();

    // Info tab boxes in record order: SJISCODE, UNICODE, StrokeN, Onyomi1-7, Kunyomi1-7, Pinin.
    QList<QLineEdit *> InfoFields() const;

    QComboBox *cmbTypeface = nullptr;
    QPushButton *btnClipboard = nullptr;
    PictureBox *Image1 = nullptr; // the character drawn large, 91 x 91
    PictureBox *Image3 = nullptr; // the radical of the current character, 20 x 20
    PictureBox *Image4 = nullptr; // the last copied character, 40 x 40
    DbfTable p_ado_table;

private:
    void FormCreate();
};
