/*
 * Draws and drives the framework's check box on top of QCheckBox. m_state is the master copy:
 * setState mirrors it into the toolkit's check state under m_syncing, and checkStateSet copies
 * toolkit changes back, so either side can start a change without looping. A user's click reaches
 * nextCheckState, which runs Toggle with OnClick held back and then raises AfterChange. Painting
 * fills the control, then draws the glyph frame chosen by frameOf and the caption placed by
 * CheckBoxLayout.
 */
#include "KeldCustomCheckBox.h"

#include "KeldBiggerFonts.h"
#include "KeldCheckGlyphs.h"
#include "KeldColorMath.h"
#include "KeldColorNames.h"
#include "KeldImageSource.h"
#include "KeldPaintHelpers.h"
#include "KeldRecorderSwitches.h"
#include "KeldScriptLine.h"
#include "KeldScriptText.h"

#include <QPainter>

namespace {
// The check glyph holds three frames: checked, unchecked, grayed.
constexpr int checkFrames = 3;
// The hot-key letter of an enabled caption.
constexpr TColor hotkeyColor = 255;

QImage checkGlyph() {
    return GlifePicture(glCheck);
}

Qt::CheckState toQt(TCheckBoxState state) {
    switch (state) {
    case cbChecked:
        return Qt::Checked;
    case cbGrayed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

TCheckBoxState fromQt(Qt::CheckState state) {
    switch (state) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    default:
        return cbUnchecked;
    }
}

// The frames sit in the glyph in this order: checked 0, unchecked 1, grayed 2.
int frameOf(TCheckBoxState state) {
    switch (state) {
    case cbChecked:
        return 0;
    case cbGrayed:
        return 2;
    default:
        return 1;
    }
}
} // namespace

TKeldCustomCheckBox::TKeldCustomCheckBox(QWidget* parent)
    : QCheckBox(parent) {
    resize(97, 18);
    setFocusPolicy(Qt::StrongFocus);
}

void TKeldCustomCheckBox::setAlignment(TLeftRight alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TKeldCustomCheckBox::setAllowGrayed(bool allow) {
    m_allowGrayed = allow;
    // Tristate stays on while the box is grayed, so the toolkit can still hold PartiallyChecked.
    setTristate(allow || m_state == cbGrayed);
}

void TKeldCustomCheckBox::setState(TCheckBoxState state) {
    if (state == m_state)
        return;
    m_state = state;
    // m_syncing makes checkStateSet ignore the toolkit change that follows, instead of treating it
    // as a second change from code.
    m_syncing = true;
    setCheckState(toQt(state));
    m_syncing = false;
    update();
    // nextCheckState sets m_doNotGenerateOnClick around a user's toggle, so only changes from code
    // reach OnClick.
    if (!m_doNotGenerateOnClick)
        emit OnClick(this);
}

TColor TKeldCustomCheckBox::Color() const {
    return m_color.Of(this);
}

void TKeldCustomCheckBox::setColor(TColor color) {
    m_color.Set(color);
    update();
}

void TKeldCustomCheckBox::setTabStop(bool tabStop) {
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TKeldCustomCheckBox::Toggle() {
    // Grayed keeps this initial cbChecked, so grayed goes to checked.
    TCheckBoxState next = cbChecked;
    if (m_state == cbUnchecked)
        next = m_allowGrayed ? cbGrayed : cbChecked;
    else if (m_state == cbChecked)
        next = cbUnchecked;
    // Handlers receive allow by reference and may clear it to refuse. With no handler connected,
    // the change goes through.
    bool allow = true;
    emit OnChanging(this, m_state, next, allow);
    if (allow)
        setState(next);
    // Recorded even when refused, in which case the recorded state is still the old one.
    AddWiz();
}

void TKeldCustomCheckBox::AddWiz() {
    if (!RecorderOn || !RecorderFormReady(this))
        return;
    RecordAction(this, {Checked() ? QStringLiteral("True") : QStringLiteral("False"),
                        ScriptCaption(text())});
}

void TKeldCustomCheckBox::Loaded() {
    ApplyBiggerFonts(this);
    const QSize box = GlyphFrameSize(checkGlyph(), checkFrames);
    if (height() < box.height())
        resize(width(), box.height());
}

QSize TKeldCustomCheckBox::sizeHint() const {
    const QSize box = GlyphFrameSize(checkGlyph(), checkFrames);
    const QFontMetrics metrics(font());
    QString caption = text();
    // The '&' only marks the hot-key letter, so it is left out of the measured width. 2 pixels are
    // added to box and caption.
    caption.remove(QLatin1Char('&'));
    return QSize(box.width() + metrics.horizontalAdvance(caption) + 2,
                 std::max(box.height(), metrics.height()));
}

// Replaces QCheckBox's own cycling, which the toolkit runs on a user's click, with Toggle, so that
// OnChanging and AllowGrayed apply.
void TKeldCustomCheckBox::nextCheckState() {
    // A user's click: no OnClick, then AfterChange.
    m_doNotGenerateOnClick = true;
    Toggle();
    m_doNotGenerateOnClick = false;
    emit AfterChange(this);
}

void TKeldCustomCheckBox::checkStateSet() {
    QCheckBox::checkStateSet();
    // The toolkit's own setChecked and setCheckState count as changes from code.
    if (!m_syncing)
        setState(fromQt(checkState()));
}

bool TKeldCustomCheckBox::hitButton(const QPoint& pos) const {
    // The whole control, caption included, accepts clicks.
    return rect().contains(pos);
}

void TKeldCustomCheckBox::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    const TColor color = Color();
    // The whole control is filled with the control colour before the glyph and caption are drawn
    // over it.
    canvas.fillRect(rect(), ToQColor(color));
    const QImage glyph = checkGlyph();
    const QSize box = GlyphFrameSize(glyph, checkFrames);
    QFont captionFont = font();
    const TKeldCheckLayout layout = CheckBoxLayout(size(), box, QFontMetrics(captionFont).height(),
                                                   m_alignment == taRightJustify);
    if (!glyph.isNull())
        canvas.drawImage(layout.Box.topLeft(), GlyphFrame(glyph, checkFrames, frameOf(m_state)));
    TColor hotkey = hotkeyColor;
    if (isEnabled()) {
        captionFont.setUnderline(hasFocus());
        canvas.setPen(palette().color(QPalette::WindowText));
    } else {
        // Disabled: the caption takes the control colour darkened by 3, and the hot-key letter
        // takes the grey-text colour.
        canvas.setPen(ToQColor(DarkenColor(color, 3)));
        hotkey = clGrayText;
    }
    canvas.setFont(captionFont);
    DrawHotkeyText(canvas, text(), layout.Text, hotkey,
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
}
