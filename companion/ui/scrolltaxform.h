#pragma once

#include <QColor>
#include <QPointer>
#include <QScrollArea>

// The scrolling frame that holds one page in a tab of the open return. A
// frame may stand in its tab without its page until the tab is first shown.
class ScrollTaxForm : public QScrollArea
{
    Q_OBJECT
public:
    ScrollTaxForm(const QString& colour, QWidget* parent, QWidget* content);

    // The page inside, null when none.
    QWidget* getCtntWgt() const { return widget(); }
    // Places the page in the frame, behind it the colour the frame was
    // given (a page placed after a colour change takes that colour too).
    void setContent(QWidget* content);
    // Background colour behind the page, a colour name or "#rrggbb"; an
    // invalid name keeps the present colour.
    void setBKColor(const QString& colour);

    // Holds a widget of a page where it stands on the screen while the page
    // changes above it (a note an entry brings under its box): when the
    // keeper goes, the page is laid out and its frame scrolled by what the
    // change added or took, so the box the user has in hand, and what lies
    // below it, stays under the mouse. Nothing for a widget in no frame.
    class PlaceKeeper
    {
    public:
        explicit PlaceKeeper(QWidget* held);
        ~PlaceKeeper();
        PlaceKeeper(const PlaceKeeper&) = delete;
        PlaceKeeper& operator=(const PlaceKeeper&) = delete;

    private:
        QPointer<ScrollTaxForm> m_frame;
        QPointer<QWidget> m_held;
        int m_top = 0;
    };

private:
    void paintContent();
    // True when the page, about to be placed, will need the vertical bar.
    bool needsVerticalBar(QWidget* content) const;

    QColor m_colour;  // invalid until a colour is given
};
