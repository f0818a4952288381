#pragma once
// The radical picker: a modal dialog choosing a radical by stroke count and
// picture, handed back as a value.

#include "DataPlace.h"

#include <QDialog>
#include <optional>
#include <vector>

class Application;
class PictureBox;
struct RadicalChoice;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// A choice of the picker: a radical number (RadicalTable.h) and the number of
// its picture; radical 0 when none was picked.
struct RadicalPick {
    int radical = 0;
    int pictureNo = 0;
};

class TfmRadical : public QDialog
{
    Q_OBJECT
public:
    // place: where the pictures of the choices lie.
    TfmRadical(const DataPlace &place, Application &application, QWidget *parent = nullptr);
    ~TfmRadical() override;

    // Shows the dialog modally (through the application's modal seam): the
    // pick when OK closes it, none when it is cancelled. A pick cancelled is
    // still what a later OK hands back.
    std::optional<RadicalPick> ShowModal();

    QStackedWidget *PageControl1 = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnBack = nullptr;
    QPushButton *btnOK = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // One choice of the dialog: its radio button, its picture, and what it stands for.
    struct RadicalButton {
        QRadioButton *button;
        PictureBox *picture;
        int radical;
        int pictureNo;
    };

    void FormCreate();
    void CreateMainPage();
    void CreateStrokePage(int strokes);
    void CreateChoices();
    void CreateChoice(const RadicalChoice &choice, int position);
    void CreateButtons();
    void FormShow();
    void LoadPictures();
    void ClearRadioButtons();
    void spdbtnClick(int strokes);
    void btnBackClick();
    void GetRadical(const RadicalButton &clicked);
    void btnOKClick();
    void btnCancelClick();

    const DataPlace m_place;
    Application &m_app;
    RadicalPick m_pick;
    std::vector<RadicalButton> m_radicalButtons;
};
