#pragma once
// A row of characters to click, each drawn in the chosen typeface with a
// word of what it is beside it (a relation's kind); rows wrap at the
// widget's width and the widget is as tall as its rows.

#include <QString>
#include <QWidget>
#include <vector>

class QToolButton;

class CharacterLinks : public QWidget
{
    Q_OBJECT
public:
    struct Link {
        QString character;
        QString kind;    // written beside it; empty for none
        QString toolTip; // what the kind means
    };

    CharacterLinks(int width, QWidget *parent = nullptr);

    void SetLinks(const std::vector<Link> &links, const QString &typeface);
    QList<QToolButton *> Buttons() const { return m_buttons; }

signals:
    void Picked(const QString &character);

private:
    void Arrange();

    QList<QToolButton *> m_buttons;
};
