/*
 * Implements the information label. Setters store their value through ChangeShownProperty or
 * ChangeValue and emit the matching signal. Each paint parses the caption markup and lays it out
 * at the current width, then lets placeFor grow and place the label before filling the background
 * and drawing each laid-out piece in its own font and colour. Arrange runs the same grow-and-place
 * step outside a paint, and FAcces is cleared around placeFor's own resize and move so that a
 * paint arriving meanwhile returns at once.
 */
#include "KeldFmtLabel.h"

#include "KeldBiggerFonts.h"
#include "KeldPropertyChange.h"

#include <QPainter>

TKeldFmtLabel::TKeldFmtLabel(QWidget* parent)
    : QLabel(parent) {
    // Starts at 8 points, the size Loaded also brings form-loaded fonts down to.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
}

void TKeldFmtLabel::setAlign(TKeldAlign align) {
    ChangeShownProperty(this, FAlign, align, &TKeldFmtLabel::alignChanged);
}

void TKeldFmtLabel::setShadowColor(TColor color) {
    ChangeShownProperty(this, FShadowColor, color, &TKeldFmtLabel::shadowColorChanged);
}

void TKeldFmtLabel::setFontColor(TColor color) {
    ChangeShownProperty(this, m_fontColor, color, &TKeldFmtLabel::fontColorChanged);
}

void TKeldFmtLabel::setColor(TColor color) {
    ChangeShownProperty(this, m_color, color, &TKeldFmtLabel::colorChanged);
}

void TKeldFmtLabel::setTransparent(bool transparent) {
    if (!ChangeValue(m_transparent, transparent))
        return;
    // The attribute lets the parent show through where paintEvent skips the background fill.
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    update();
    emit transparentChanged(transparent);
}

void TKeldFmtLabel::Loaded() {
    ShrinkLoadedLabelFont(this);
}

TKeldFmtLabelLayout TKeldFmtLabel::Layout() const {
    // FontColor is the starting colour of the markup font, and ShadowColor the colour the layout
    // gives shadowed segments.
    return LayOutFmtLabel(ParseFmtLabelMarkup(text(), MarkupFontOf(font(), m_fontColor)), font(),
                          width(), RowAlignmentOf(alignment()), FShadowColor);
}

void TKeldFmtLabel::Arrange() {
    // An empty caption needs no room, so the label keeps its size and is only moved by Align.
    placeFor(text().isEmpty() ? QSize(0, 0) : Layout().Size);
}

void TKeldFmtLabel::placeFor(const QSize& needed) {
    FAcces = false;
    // Each dimension only grows: a 50×20 label that needs 80×15 becomes 80×20.
    if (width() < needed.width() || height() < needed.height())
        resize(std::max(width(), needed.width()), std::max(height(), needed.height()));
    // Without a parent there is nothing to place against, so only the size changes.
    if (const QWidget* parent = parentWidget()) {
        const QRect client = parent->contentsRect();
        const int h = client.height();
        const int w = client.width();
        switch (FAlign) {
        case alMTop:
            move(x(), 1);
            break;
        case alMBottom:
            // Leaves a one-pixel gap above the client's bottom: with h 100 and a height of 20 the
            // label goes to y 79.
            move(x(), h - height() - 1);
            break;
        case alMLeft:
            move(1, y());
            break;
        case alMRight:
            // Leaves a two-pixel gap: with w 200 and a width of 50 the label goes to x 148.
            move(w - width() - 2, y());
            break;
        case alMCenter:
            // Centres across the parent's full width but within the height of its contents rect.
            move((parent->width() - width()) / 2, (h - height()) / 2);
            break;
        case alMNone:
            break;
        }
    }
    FAcces = true;
}

void TKeldFmtLabel::paintEvent(QPaintEvent*) {
    if (!FAcces)
        return;
    // The pieces are laid out for the grown width, which is at least the text's, so one layout
    // serves both growing and drawing.
    const TKeldFmtLabelLayout layout = text().isEmpty() ? TKeldFmtLabelLayout() : Layout();
    placeFor(layout.Size);
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), ToQColor(m_color));
    // Each piece gets a box far larger than the label, 4 × 100 + 1000 = 1400 wide for a 100-pixel
    // label, so the box never cuts a piece; the widget's own bounds still clip.
    const QSize room(width() * 4 + 1000, height() * 4 + 1000);
    for (const TKeldTextPiece& piece : layout.Pieces) {
        painter.setFont(piece.Font);
        painter.setPen(ToQColor(piece.Color));
        painter.drawText(QRect(piece.TopLeft, room),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, piece.Text);
    }
}
