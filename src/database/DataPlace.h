#pragma once
// Where the program's data lies below its working directory: the character
// table in database/, the radical pictures in Radical/bmp/. Folders are found
// whatever their letter case, each time a path is asked for, so that data
// copied into place while the program runs is found too.

#include <QString>

// The character table's file name in the database folder.
inline const QString DatabaseTableName = QStringLiteral("Data.dbf");

class DataPlace
{
public:
    explicit DataPlace(const QString &baseDir);

    QString BaseDir() const { return m_baseDir; }
    // The folder of the character table, with a trailing separator.
    QString DatabaseFolder() const;
    // The picker's picture of a choice (bmp/20/<n>.bmp); empty outside 1..LastRadicalPictureNo.
    QString ChoicePicturePath(int pictureNo) const;
    // The picture of a radical by its number (bmp/info/<n>.bmp); empty outside 1..LastRadicalNo.
    QString RadicalPicturePath(int radicalNo) const;

private:
    QString m_baseDir;
};
