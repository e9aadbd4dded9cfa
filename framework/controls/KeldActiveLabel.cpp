/*
 * Implements the framework label, whose property setters either repaint or reparse. A formatted
 * label keeps its caption parsed and laid out in FText: reparse drops that layout, parse runs the
 * markup parser and the layout and records the hot-key word's place, and Pieces parses again when
 * text() no longer matches m_parsedText, so a caption set through setText is picked up on the next
 * paint. paintEvent draws either those pieces or, through paintPlain, the plain caption.
 * FBlinkingTimer flips FBlinkingState, which Pieces turns into the look's BlinkingOn. Shortcut
 * events reach Click.
 */
#include "KeldActiveLabel.h"

#include "KeldBiggerFonts.h"
#include "KeldColorMath.h"
#include "KeldPaintHelpers.h"
#include "KeldPropertyChange.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Blink period in milliseconds until setBlinkingInterval changes it.
constexpr int blinkingInterval = 400;
// The layout has already placed each piece, so a piece is drawn from its top-left on one line,
// never wrapped.
constexpr int pieceFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;

} // namespace

// The timer gets its interval but is not started, so blinking stays off until
// setBlinkingEnabled(true).
TKeldActiveLabel::TKeldActiveLabel(QWidget* parent)
    : QLabel(parent) {
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    FBlinkingTimer.setInterval(blinkingInterval);
    connect(&FBlinkingTimer, &QTimer::timeout, this, &TKeldActiveLabel::blink);
}

// Switching the mode makes reparse build FText or leave it empty; when ChangeValue reports no
// change nothing is redone or emitted.
void TKeldActiveLabel::setIsFormated(bool formated) {
    if (!ChangeValue(FIsFormated, formated))
        return;
    reparse();
    emit isFormatedChanged(formated);
}

void TKeldActiveLabel::setShadowColor(TColor color) {
    ChangeShownProperty(this, FShadowColor, color, &TKeldActiveLabel::shadowColorChanged);
}

// The size is clamped first: 300 becomes 255 and -4 becomes 0.
void TKeldActiveLabel::setShadowSize(int size) {
    ChangeShownProperty(this, FShadowSize, std::clamp(size, 0, 255),
                        &TKeldActiveLabel::shadowSizeChanged);
}

void TKeldActiveLabel::setAccelColor(TColor color) {
    ChangeShownProperty(this, FAccelColor, color, &TKeldActiveLabel::accelColorChanged);
}

void TKeldActiveLabel::setColor(TColor color) {
    if (!ChangeValue(m_color, color))
        return;
    // TColor(-1) means not computed yet, so paintPlain derives the disabled shade again from the
    // new colour on its next paint.
    FDisableColor = TColor(-1);
    update();
    emit colorChanged(color);
}

// FontColor is the starting colour of the markup, so the formatted caption must be parsed again.
void TKeldActiveLabel::setFontColor(TColor color) {
    if (!ChangeValue(m_fontColor, color))
        return;
    reparse();
    emit fontColorChanged(color);
}

void TKeldActiveLabel::setTransparent(bool transparent) {
    if (!ChangeValue(m_transparent, transparent))
        return;
    // Paired with paintEvent, which skips the background fill when transparent.
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    update();
    emit transparentChanged(transparent);
}

void TKeldActiveLabel::setShowAccelChar(bool show) {
    // No signal is emitted for this property.
    if (ChangeValue(m_showAccelChar, show))
        update();
}

// Gives the colour a blinking word takes while hidden: an opaque label or one without a parent
// uses its own Color; a transparent one uses the parent's "Color" property when it has one, else
// the parent's background from its palette.
TColor TKeldActiveLabel::BlinkingColor() const {
    if (!m_transparent || !parentWidget())
        return m_color;
    const QVariant owner = parentWidget()->property("Color");
    if (owner.isValid())
        return owner.toUInt();
    return FromQColor(parentWidget()->palette().color(parentWidget()->backgroundRole()));
}

void TKeldActiveLabel::setBlinkingEnabled(bool enabled) {
    if (enabled == FBlinkingTimer.isActive())
        return;
    if (enabled) {
        FBlinkingTimer.start();
    } else {
        // FBlinkingState is reset to true so that, when blinking starts again, words stay shown
        // until the first timeout flips the state.
        FBlinkingTimer.stop();
        FBlinkingState = true;
        update();
    }
}

void TKeldActiveLabel::Loaded() {
    ShrinkLoadedLabelFont(this);
}

// clicked() is emitted before the focus moves, and the buddy is focused only when it is enabled,
// visible and accepts focus.
void TKeldActiveLabel::Click() {
    emit clicked();
    QWidget* focus = buddy();
    if (focus && focus->isEnabled() && focus->isVisible() && focus->focusPolicy() != Qt::NoFocus)
        focus->setFocus(Qt::ShortcutFocusReason);
}

// Shortcut events are always consumed, even when nothing is done, so QLabel's own shortcut
// handling never runs; the label is clicked only while enabled, with ShowAccelChar set and a
// buddy.
bool TKeldActiveLabel::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        if (isEnabled() && m_showAccelChar && buddy())
            Click();
        return true;
    }
    return QLabel::event(event);
}

void TKeldActiveLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A font change alters the measured layout, so the caption is parsed again; an enable change
    // only needs a repaint for the disabled shade.
    if (event->type() == QEvent::FontChange)
        reparse();
    else if (event->type() == QEvent::EnabledChange)
        update();
}

void TKeldActiveLabel::mouseMoveEvent(QMouseEvent* event) {
    // Ignored so that mouse moves and releases go on to the parent widget.
    event->ignore();
}

void TKeldActiveLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->ignore();
}

// FText is reset first so an unformatted label holds no stale layout; the parent repaints the
// label's area because a transparent label shows the parent behind it.
void TKeldActiveLabel::reparse() {
    FText.reset();
    if (FIsFormated)
        parse();
    update();
    if (parentWidget())
        parentWidget()->update(geometry());
}

// The label only grows to fit the text: a 100 × 20 label with a 140 × 18 caption becomes 140 × 20.
void TKeldActiveLabel::parse() {
    const TKeldActiveLabelText parsed =
        ParseActiveLabelMarkup(text(), MarkupFontOf(font(), m_fontColor));
    FText = std::make_unique<TKeld_MultiLine>(LayOutActiveLabelText(parsed, font()));
    FShortcutLine = parsed.ShortcutRow;
    FShortcutColumn = parsed.ShortcutWord;
    m_parsedText = text();
    if (width() < FText->Width() || height() < FText->Height())
        resize(std::max(width(), FText->Width()), std::max(height(), FText->Height()));
}

// Returns an empty list for a plain label; otherwise it parses lazily and passes the label's
// current look to ActiveLabelPieces.
QList<TKeldTextPiece> TKeldActiveLabel::Pieces() {
    if (!FIsFormated)
        return {};
    if (!FText || m_parsedText != text())
        parse();
    TKeldActiveLabelLook look;
    look.Width = width();
    look.Alignment = RowAlignmentOf(alignment());
    look.ShadowColor = FShadowColor;
    look.ShadowSize = FShadowSize;
    look.AccelColor = FAccelColor;
    look.ShortcutRow = FShortcutLine;
    look.ShortcutWord = FShortcutColumn;
    // Words are hidden only while the timer runs and the state is false.
    look.BlinkingOn = FBlinkingTimer.isActive() && !FBlinkingState;
    look.BlinkingColor = BlinkingColor();
    return ActiveLabelPieces(*FText, look);
}

void TKeldActiveLabel::blink() {
    FBlinkingState = !FBlinkingState;
    update();
}

void TKeldActiveLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), ToQColor(m_color));
    if (!FIsFormated) {
        paintPlain(painter);
        return;
    }
    for (const TKeldTextPiece& piece : Pieces()) {
        painter.setFont(piece.Font);
        painter.setPen(ToQColor(piece.Color));
        // The rectangle is made far larger than the label so no piece is clipped: a 100 × 20 label
        // draws each piece in a 1400 × 1080 box from its top-left.
        painter.drawText(QRect(piece.TopLeft, QSize(width() * 4 + 1000, height() * 4 + 1000)),
                         pieceFlags, piece.Text);
    }
}

// Plain mode: the disabled shade is computed from Color on first use and cached until setColor
// resets it.
void TKeldActiveLabel::paintPlain(QPainter& painter) {
    if (FDisableColor == TColor(-1))
        FDisableColor = DarkenColor(m_color, 3);
    // Multiplying by the bool adds Qt::TextWordWrap only when wordWrap() is on.
    const int format = int(alignment()) | Qt::TextWordWrap * wordWrap();
    painter.setFont(font());
    if (!isEnabled()) {
        DrawPlainText(painter, contentsRect(), text(), FDisableColor, format);
        return;
    }
    // A caption that is a lone "&" is replaced by a space through setText, which changes the
    // label's text itself.
    if (text() == QLatin1String("&"))
        setText(QStringLiteral(" "));
    painter.setPen(ToQColor(m_fontColor));
    // With ShowAccelChar the caption goes through DrawHotkeyText; otherwise it is drawn as plain
    // text with the same flags.
    if (m_showAccelChar)
        DrawHotkeyText(painter, text(), contentsRect(), 255, format);
    else
        painter.drawText(contentsRect(), format, text());
}
