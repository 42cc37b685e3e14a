#include "companion/ui/scrolltaxform.h"

#include <QCoreApplication>
#include <QScrollBar>

ScrollTaxForm::ScrollTaxForm(const QString& colour, QWidget* parent, QWidget* content) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    if (content)
        setWidget(content);
    setBKColor(colour);
}

bool ScrollTaxForm::needsVerticalBar(QWidget* content) const
{
    if (!isVisible() || verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded || !content->hasHeightForWidth())
        return false;
    // As the frame first measures a page it takes: at the whole width it
    // has, no bar shown yet. A page wider than that is left to the frame.
    const QSize room = viewport()->size();
    if (room != maximumViewportSize() || content->minimumSizeHint().width() > room.width())
        return false;
    return content->heightForWidth(room.width()) > room.height();
}

void ScrollTaxForm::setContent(QWidget* content)
{
    // A page taller than the frame is placed beside its scroll bar from the
    // start. Left to itself, the frame shows the bar a turn of the event
    // loop after the page is placed, when the page has been laid out, and
    // painted, at the full width: it would be laid out and painted again,
    // narrower. The bar is held on while the page is placed; as it is let
    // go, the frame sees whether the page needs it after all.
    const bool barAhead = needsVerticalBar(content);
    if (barAhead)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidget(content);
    if (barAhead)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    paintContent();
}

void ScrollTaxForm::setBKColor(const QString& colour)
{
    const QColor c(colour);
    if (!c.isValid())
        return;
    m_colour = c;
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, c);
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    paintContent();
}

void ScrollTaxForm::paintContent()
{
    QWidget* content = widget();
    if (!content || !m_colour.isValid())
        return;
    QPalette contentPal = content->palette();
    contentPal.setColor(QPalette::Window, m_colour);
    content->setPalette(contentPal);
    content->setAutoFillBackground(true);
}

ScrollTaxForm::PlaceKeeper::PlaceKeeper(QWidget* held)
{
    for (QWidget* w = held; w && !m_frame; w = w->parentWidget())
        m_frame = qobject_cast<ScrollTaxForm*>(w);
    // Only a widget of the page itself: the frame, its bars or a page
    // that is not in its viewport have no place on the page to keep.
    if (!m_frame || !m_frame->widget() || !held->isVisible() || !m_frame->widget()->isAncestorOf(held))
        return;
    m_held = held;
    m_top = held->mapTo(m_frame->viewport(), QPoint()).y();
}

ScrollTaxForm::PlaceKeeper::~PlaceKeeper()
{
    if (!m_frame || !m_held || !m_held->isVisible() || !m_frame->widget() || !m_frame->widget()->isAncestorOf(m_held))
        return;
    // The page laid out now, as it will be painted: the notes shown or
    // hidden take their room, and the frame has measured the page again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int moved = m_held->mapTo(m_frame->viewport(), QPoint()).y() - m_top;
    if (moved != 0)
        m_frame->verticalScrollBar()->setValue(m_frame->verticalScrollBar()->value() + moved);
}
