#pragma once
// The radical picker: a modal dialog choosing a radical by stroke count and
// picture; it also builds the paths of the radical pictures.

#include <QDialog>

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
};
