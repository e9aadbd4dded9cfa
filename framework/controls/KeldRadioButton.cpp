/*
 * Implements the framework radio button. The toolkit's auto-exclusivity is off; checkedChanged,
 * fed by every toggle, keeps the tab stop in step with the state and unchecks the siblings under
 * the same parent. A user's click reaches nextCheckState and then UserClick, so it always checks
 * the button and raises OnClick, while the hot key only takes the focus. Painting fills the
 * control colour, draws the glyph frame for the state and draws the caption through
 * DrawHotkeyText. sizeHint measures the same glyph and caption.
 */
#include "KeldRadioButton.h"

#include "KeldCheckGlyphs.h"
#include "KeldColorMath.h"
#include "KeldColorNames.h"
#include "KeldImageSource.h"
#include "KeldPaintHelpers.h"
#include "KeldRadioAccessible.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The radio glyph holds two frames: unchecked, checked.
constexpr int radioFrames = 2;
// The hot-key letter of an enabled caption.
constexpr TColor hotkeyColor = 16777215;

QImage radioGlyph() {
    return GlifePicture(glRadio);
}
} // namespace

TKeldRadioButton::TKeldRadioButton(QWidget* parent)
    : QRadioButton(parent) {
    // Exclusivity is the sibling rule's, which also reaches buttons in other groups' keeping.
    setAutoExclusive(false);
    resize(113, 17);
    setFocusPolicy(Qt::ClickFocus);
    // The toolkit's click checks without telling checkStateSet: the toggle is what every change
    // of the state passes through.
    connect(this, &QAbstractButton::toggled, this, &TKeldRadioButton::checkedChanged);
    KeldRadioAccessible::Install();
}

void TKeldRadioButton::setAlignment(TLeftRight alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

TColor TKeldRadioButton::Color() const {
    return m_color.Of(this);
}

void TKeldRadioButton::setColor(TColor color) {
    m_color.Set(color);
    update();
}

void TKeldRadioButton::setTabStop(bool tabStop) {
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

QSize TKeldRadioButton::sizeHint() const {
    // The width is one glyph frame plus the caption without its "&" marks plus 2 pixels; the
    // height is the taller of the frame and one font line.
    const QSize box = GlyphFrameSize(radioGlyph(), radioFrames);
    const QFontMetrics metrics(font());
    QString caption = text();
    caption.remove(QLatin1Char('&'));
    return QSize(box.width() + metrics.horizontalAdvance(caption) + 2,
                 std::max(box.height(), metrics.height()));
}

void TKeldRadioButton::UserClick() {
    // Clicking a button that is already checked emits no toggle, so its siblings stay as they are,
    // but OnClick is still raised.
    setChecked(true);
    emit OnClick(this);
}

void TKeldRadioButton::UserDblClick() {
    emit OnDblClick(this);
}

bool TKeldRadioButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        // The caption's hot key takes the focus and leaves the choice to the user.
        setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QRadioButton::event(event);
}

void TKeldRadioButton::nextCheckState() {
    UserClick();
}

void TKeldRadioButton::checkedChanged(bool checked) {
    // Checked buttons become StrongFocus tab stops and unchecked ones ClickFocus, so tabbing into
    // a set of siblings lands on the checked one.
    setTabStop(checked);
    update();
    if (!checked || !parentWidget())
        return;
    const auto siblings =
        parentWidget()->findChildren<TKeldRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (TKeldRadioButton* sibling : siblings) {
        // Each sibling unchecked here emits its own toggle with false, which only clears its tab
        // stop and repaints it, so the loop does not recurse.
        if (sibling != this)
            sibling->setChecked(false);
    }
}

bool TKeldRadioButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void TKeldRadioButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        UserDblClick();
        event->accept();
        return;
    }
    QRadioButton::mouseDoubleClickEvent(event);
}

void TKeldRadioButton::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    const TColor color = Color();
    canvas.fillRect(rect(), ToQColor(color));
    const QImage glyph = radioGlyph();
    const QSize box = GlyphFrameSize(glyph, radioFrames);
    QFont captionFont = font();
    // taRightJustify, the default, puts the box on the left with a left-aligned caption; any other
    // alignment puts the box on the right.
    const bool boxLeft = m_alignment == taRightJustify;
    const TKeldCheckLayout layout =
        RadioButtonLayout(size(), box, QFontMetrics(captionFont).height(), boxLeft);
    if (!glyph.isNull())
        canvas.drawImage(layout.Box.topLeft(), GlyphFrame(glyph, radioFrames, isChecked() ? 1 : 0));
    TColor hotkey = hotkeyColor;
    if (isEnabled()) {
        captionFont.setUnderline(hasFocus());
        canvas.setPen(palette().color(QPalette::WindowText));
    } else {
        canvas.setPen(ToQColor(DarkenColor(color, 3)));
        hotkey = clGrayText;
    }
    canvas.setFont(captionFont);
    DrawHotkeyText(canvas, text(), layout.Text, hotkey,
                   (boxLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop | Qt::TextSingleLine);
}
