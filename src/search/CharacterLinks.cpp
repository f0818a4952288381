#include "CharacterLinks.h"
#include "Fonts.h"

#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace {

constexpr int GlyphSide = 24;
constexpr int Gap = 2;

QIcon GlyphIcon(const QString &character, const QString &typeface)
{
    QPixmap glyph(GlyphSide, GlyphSide);
    glyph.fill(Qt::white);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    DrawTextTopCentred(painter, glyph.rect(), character, TypefaceFont(typeface, GlyphSide - 2));
    return QIcon(glyph);
}

} // namespace

CharacterLinks::CharacterLinks(int width, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(width, 0);
}

void CharacterLinks::SetLinks(const std::vector<Link> &links, const QString &typeface)
{
    // A click on one of them may be what replaces them: Qt still handles
    // that click once this returns, so the old buttons go afterwards.
    for (QToolButton *button : std::as_const(m_buttons)) {
        button->hide();
        button->deleteLater();
    }
    m_buttons.clear();
    for (const Link &link : links) {
        auto *button = new QToolButton(this);
        button->setIcon(GlyphIcon(link.character, typeface));
        button->setIconSize(QSize(GlyphSide, GlyphSide));
        button->setText(link.kind);
        // The code too: a part the typeface lacks is drawn as its missing-glyph box.
        const uint code = QStringView(link.character).toUcs4().value(0);
        button->setToolTip(QStringLiteral("U+%1 %2")
                               .arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'), link.toolTip));
        button->setAccessibleName(link.character);
        button->setToolButtonStyle(link.kind.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, character = link.character] { emit Picked(character); });
        m_buttons << button;
    }
    Arrange();
}

// Left to right, a new row where the next would pass the right edge.
void CharacterLinks::Arrange()
{
    QPoint at(0, 0);
    int rowHeight = 0;
    for (QToolButton *button : m_buttons) {
        const QSize size = button->sizeHint().boundedTo(QSize(width(), QWIDGETSIZE_MAX));
        if (at.x() > 0 && at.x() + size.width() > width()) {
            at = QPoint(0, at.y() + rowHeight + Gap);
            rowHeight = 0;
        }
        button->setGeometry(QRect(at, size));
        button->show();
        at.rx() += size.width() + Gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    setFixedHeight(m_buttons.isEmpty() ? 0 : at.y() + rowHeight);
}
