#pragma once
// A picture control with its own canvas: cleared to the blank picture, loaded
// from a bitmap file, or drawn on by the program.

#include <QImage>
#include <QMargins>
#include <QWidget>

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    PictureBox(int width, int height, QWidget *parent = nullptr);

    // The blank picture: white with a one-pixel black outline along its edge.
    void Clear();
    // Replaces the picture with a bitmap file. A missing, unreadable, non-image,
    // cut-short or implausibly large file, or a folder, is an error naming the
    // file; the picture then keeps what it showed.
    void LoadFromFile(const QString &path);
    // Draws one character centred horizontally and aligned to the top of rect.
    void DrawGlyph(const QString &text, const QString &family, int pixelSize, const QRect &rect);
    // The blank picture with one character drawn inside margins, its em the
    // picture's width less three pixels.
    void ShowCharacter(const QString &text, const QString &family, const QMargins &margins);

    const QImage &Canvas() const { return m_canvas; }
    QSize sizeHint() const override { return m_canvas.size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_canvas;
};
