#pragma once
// The radical picker: a modal dialog choosing a radical by stroke count and
// picture; it also builds the paths of the radical pictures.

#include <QDialog>
#include <vector>

class PictureBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class TfmRadical : public QDialog
{
    Q_OBJECT
public:
    explicit TfmRadical(QWidget *parent = nullptr);
    ~TfmRadical() override;

    // Shows the dialog modally (through the application's modal seam).
    int ShowModal();

    QString SelectedPicturePath() const;
    QString SmallPicturePath(int pictureNo) const;
    QString InfoPicturePath(int radicalNo) const;

    QString RadicalNo;  // three digits, "001".."235"; empty before any pick
    QString RadicalDir; // folder of the radical pictures, with a trailing separator
    int PictureNo = 0;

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
    void CreateButtons();
    void FormShow();
    void LoadPictures();
    void ClearRadioButtons();
    void spdbtnClick(int strokes);
    void btnBackClick();
    void GetRadical(const RadicalButton &clicked);
    void btnOKClick();
    void btnCancelClick();

    std::vector<RadicalButton> m_radicalButtons;
};

// The radical picker, created once and alive until the program ends.
extern TfmRadical *fmRadical;
