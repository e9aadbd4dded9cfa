/*
 * Draws and drives a push button whose face is a strip cut from a shared face picture, with an
 * optional glyph of three frames. The button is lit while the mouse is over its drawn parts or
 * while it has focus. Only one button is lit at a time, tracked by the global LightedButton, which
 * a button clears when it is destroyed, disabled or unlit. The kind supplies a default caption and
 * modal result until either is set by hand. Every click ends in afterClick, which records it, may
 * close a QDialog and shows the pressed face briefly for clicks that did not come from the mouse.
 */
#include "KeldNiceButton.h"

#include "KeldButtonCaption.h"
#include "KeldButtonKindTables.h"
#include "KeldButtonPictures.h"
#include "KeldColorMath.h"
#include "KeldImageSource.h"
#include "KeldKeyColor.h"
#include "KeldPaintHelpers.h"
#include "KeldPropertyChange.h"
#include "KeldRecorderSwitches.h"
#include "KeldScriptLine.h"
#include "KeldScriptText.h"
#include "KeldTabFaceRecolor.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QFrame>
#include <QPainter>
#include <QTimer>

// The nice button currently drawn lit, shared by all nice buttons; nullptr when none is.
TKeldNiceButton* LightedButton = nullptr;

namespace {
// How long a click that did not come from the mouse shows the pressed face.
constexpr int forcedDownMs = 20;
// Where the caption strip of a nice button starts when it has a glyph; the glyph ends 1 pixel
// before it.
constexpr int niceCaptionLeft = 35;
constexpr int niceGlyphRight = 34;

// The face picture of nice buttons: nine equal slices (left, middle, right for normal, lighted,
// pressed).
QImage niceFace() {
    // A null image when there is no graphics source.
    return ImageSource ? ButtonPictureImage(ImageSource->FacesImg()->FacesGetImage(faceButton))
                       : QImage();
}
} // namespace

TKeldNiceButton::TKeldNiceButton(QWidget* parent)
    : QPushButton(parent) {
    setUp(mkCustom);
}

TKeldNiceButton::TKeldNiceButton(QWidget* parent, TKeldButtonKind kind)
    : QPushButton(parent) {
    setUp(kind);
}

TKeldNiceButton::~TKeldNiceButton() {
    if (LightedButton == this)
        LightedButton = nullptr;
}

void TKeldNiceButton::setUp(TKeldButtonKind kind) {
    // The defaults are 120 × 30 pixels and an 8-point bold font.
    setGeometry(0, 0, 120, 30);
    QFont bold = font();
    bold.setPointSize(8);
    bold.setBold(true);
    setFont(bold);
    setMouseTracking(true);
    // DrawButton fills the whole rectangle before anything else, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FKind = kind;
    // Kind defaults are applied without setting MRAssigned or CpAssigned, so a later setKind can
    // still replace them.
    if (HasKindDefaults(kind)) {
        FModalResult = ButtonKindCaptions[kind].ModalResult;
        applyKindCaption(ButtonKindCaptions[kind].Caption);
    }
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    FTimer->setInterval(forcedDownMs);
    // When the timer runs out, the forced pressed face that afterClick set is dropped and the
    // button repainted.
    connect(FTimer, &QTimer::timeout, this, [this] {
        FMouseDown = false;
        setForcedDown(false);
        update();
    });
    // Connected first, so that it runs before the handlers of the button's users.
    connect(this, &QAbstractButton::clicked, this, &TKeldNiceButton::afterClick);
}

void TKeldNiceButton::applyKindCaption(const QString& caption) {
    // The caption with its ampersands becomes the QPushButton text; the stripped form is kept
    // alongside it.
    FCaptionNoShortcut = CaptionWithoutAmpersands(caption);
    QPushButton::setText(caption);
}

void TKeldNiceButton::setLightButton(bool light) {
    ChangeProperty(this, FLightButton, light, &TKeldNiceButton::lightButtonChanged);
}

void TKeldNiceButton::setCaptionVisible(bool visible) {
    if (ChangeValue(FCaptionV, visible)) {
        FaceChanged();
        update();
        emit captionVisibleChanged(visible);
    }
}

void TKeldNiceButton::setGlyph(const QImage& glyph) {
    if (FGlyph == glyph)
        return;
    FGlyph = glyph;
    FaceChanged();
    update();
    emit glyphChanged(FGlyph);
}

void TKeldNiceButton::setModalResult(int result) {
    // The modal result counts as set by hand even when the value is unchanged, and from then on
    // setKind leaves it alone.
    MRAssigned = true;
    ChangeProperty(this, FModalResult, result, &TKeldNiceButton::modalResultChanged);
}

void TKeldNiceButton::setKind(TKeldButtonKind kind) {
    if (FKind == kind)
        return;
    if (HasKindDefaults(kind)) {
        // Only values never set by hand follow the new kind, and each one that actually changes is
        // signalled.
        if (!MRAssigned && ChangeValue(FModalResult, ButtonKindCaptions[kind].ModalResult))
            emit modalResultChanged(FModalResult);
        if (!CpAssigned && Caption() != ButtonKindCaptions[kind].Caption) {
            applyKindCaption(ButtonKindCaptions[kind].Caption);
            emit captionChanged(Caption());
        }
    }
    // The host's button bar keeps its buttons by kind: this is where a button would move from the
    // old kind's slot to the new one's, once a host registers such a bar.
    FKind = kind;
    FaceChanged();
    update();
    emit kindChanged(kind);
}

void TKeldNiceButton::setCaption(const QString& caption) {
    // As with MRAssigned, the flag is set before the equality test, so setting the same caption
    // still pins it.
    CpAssigned = true;
    if (Caption() == caption)
        return;
    FCaptionNoShortcut = CaptionWithoutAmpersands(caption);
    QPushButton::setText(caption);
    update();
    emit captionChanged(caption);
}

void TKeldNiceButton::setForcedDown(bool down) {
    ChangeShownProperty(this, FForcedDown, down, &TKeldNiceButton::forcedDownChanged);
}

void TKeldNiceButton::setColor(TColor color) {
    if (!ChangeValue(FColor, color))
        return;
    // −1 marks the disabled colour as not yet derived; DisableColor works it out again from the
    // new colour on its next use.
    FDisableColor = TColor(-1);
    LightColor = LightColor1 = LightColor2 = LightColor3 = LightColor4 = 0;
    FaceChanged();
    update();
    emit colorChanged(color);
}

void TKeldNiceButton::setFontColor(TColor color) {
    ChangeShownProperty(this, FFontColor, color, &TKeldNiceButton::fontColorChanged);
}

void TKeldNiceButton::setCancel(bool cancel) {
    ChangeProperty(this, FCancel, cancel, &TKeldNiceButton::cancelChanged);
}

void TKeldNiceButton::setTag(int tag) {
    ChangeShownProperty(this, FTag, tag, &TKeldNiceButton::tagChanged);
}

TColor TKeldNiceButton::ShownColor() const {
    TColor panel = 0;
    // clBtnFace stands for the panel's colour: the parent's colour when PanelColor finds one,
    // otherwise clBtnFace itself.
    return FColor == clBtnFace && PanelColor(parentWidget(), panel) ? panel : FColor;
}

TColor TKeldNiceButton::DisableColor() {
    // The colour is derived on first use and cached: the shown colour passed through DarkenColor
    // with 3.
    if (FDisableColor == TColor(-1))
        FDisableColor = DarkenColor(ShownColor(), 3);
    return FDisableColor;
}

QImage TKeldNiceButton::niceGlyph() const {
    // The kind's stock picture is used only for a kind other than mkCustom, shown without a
    // caption, when a graphics source exists; in every other case the button's own glyph is used.
    if (FKind == mkCustom || FCaptionV || !ImageSource)
        return FGlyph;
    return ButtonPictureImage(ImageSource->NiceBtnImg()->BtnGetImage(FKind));
}

bool TKeldNiceButton::IsPointOverFace(const QPoint& pos) const {
    if (SkipOverButton)
        return true;
    const QImage glyph = niceGlyph();
    // The glyph holds three frames side by side, so one frame is a third of the picture's width.
    const QSize glyphSize(LogicalImageSize(glyph).width() / 3, LogicalImageSize(glyph).height());
    const int glyphTop = (height() - glyphSize.height()) / 2;
    const bool inGlyphRows = pos.y() >= glyphTop && pos.y() < glyphTop + glyphSize.height();
    const int faceHeight = LogicalImageSize(niceFace()).height();
    const int faceTop = (height() - faceHeight) / 2;
    const bool inStripRows = pos.y() >= faceTop && pos.y() < faceTop + faceHeight;
    // The hit area follows what is drawn. With a glyph and a caption, it is the glyph cell left of
    // x 35 within the glyph's rows, plus the strip from x 35 to the right edge within the face's
    // rows. With a glyph only, it is the glyph frame at x 0. With a caption only, it is the
    // strip's rows across the whole width. With neither, it is the whole widget. For example, a
    // face 24 high in a button 30 high is hit for y 3 to 26.
    if (!glyph.isNull() && FCaptionV) {
        const bool inGlyph = inGlyphRows && pos.x() >= niceGlyphRight - glyphSize.width() &&
                             pos.x() < niceCaptionLeft;
        return inGlyph || (inStripRows && pos.x() >= niceCaptionLeft && pos.x() < width());
    }
    if (!glyph.isNull())
        return inGlyphRows && pos.x() >= 0 && pos.x() < glyphSize.width();
    if (FCaptionV)
        return inStripRows && pos.x() >= 0 && pos.x() < width();
    return rect().contains(pos);
}

void TKeldNiceButton::DrawButton(QPainter& painter, const TKeldButtonPaintState& state) {
    // The pressed face shows for a forced press after a click that did not come from the mouse, or
    // while the button is held down.
    const bool pressed = FForcedDown || state.Selected;
    const QImage face = niceFace();
    const QImage glyph = niceGlyph();
    const int w = width();
    const int h = height();

    QColor background = ToQColor(ShownColor());
    // The blue close kind takes its background from the glyph's pixel at (1, 1); a glyph only 1
    // pixel wide or high keeps the shown colour.
    if (FKind == mkBlueClose && glyph.width() > 1 && glyph.height() > 1)
        background = QColor::fromRgb(LogicalPixel(glyph, 1, 1));
    painter.fillRect(rect(), background);

    if (FCaptionV) {
        const int x0 = glyph.isNull() ? 0 : niceCaptionLeft;
        const QSize faceSize = LogicalImageSize(face);
        // The face picture holds three slices (left, middle, right) per state, so the state picks
        // its first slice as 0, 3 or 6.
        const int slice = faceSize.width() / 9;
        const int y0 = (h - faceSize.height()) / 2;
        if (slice > 0) {
            const QImage keyed = WithKeyColorTransparent(face);
            const qreal dpr = face.devicePixelRatio();
            const int first = pressed ? 6 : state.Lighted ? 3 : 0;
            auto sliceRect = [&](int index) {
                // Source rectangles are in device pixels, so they are scaled by dpr, while target
                // rectangles stay logical.
                return QRectF(index * slice * dpr, 0, slice * dpr, faceSize.height() * dpr);
            };
            auto drawSlice = [&](int x, int index) {
                painter.drawImage(QRectF(x, y0, slice, faceSize.height()), keyed, sliceRect(index));
            };
            drawSlice(x0, first);
            painter.save();
            // The middle slice repeats up to w − slice, and the clip cuts its last copy at the
            // right cap. With w 120, x0 0 and slice 10, copies are drawn at x 10 … 100 inside the
            // clip 10 … 110, and the right cap at 110.
            painter.setClipRect(QRect(x0 + slice, 0, w - 2 * slice - x0, h));
            for (int x = x0 + slice; x < w - slice; x += slice)
                drawSlice(x, first + 1);
            painter.restore();
            drawSlice(w - slice, first + 2);
        }

        painter.setFont(font());
        const int textHeight = painter.fontMetrics().height();
        // The text box starts half a slice inside the strip's left end, ends half a slice before
        // the widget's right edge and is centred vertically on the face.
        QRect textRect(x0 + slice / 2, y0 + (faceSize.height() - textHeight) / 2,
                       w - slice / 2 - (x0 + slice / 2), textHeight);
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;
        // A disabled caption is drawn plainly in DisableColor with no hot-key colouring. In the
        // enabled cases the hot key is red, and a lit caption is red all over, shifted one pixel
        // right and down while pressed.
        if (!state.Enabled) {
            DrawPlainText(painter, textRect, Caption(), DisableColor(), flags);
        } else if (state.Lighted) {
            if (pressed)
                textRect.translate(1, 1);
            painter.setPen(ToQColor(clRed));
            DrawHotkeyText(painter, Caption(), textRect, clRed, flags);
        } else {
            painter.setPen(ToQColor(FFontColor));
            DrawHotkeyText(painter, Caption(), textRect, clRed, flags);
        }
    }

    if (!glyph.isNull()) {
        const QSize glyphSize(LogicalImageSize(glyph).width() / 3,
                              LogicalImageSize(glyph).height());
        // The glyph frames are 0 normal, 1 disabled and 2 lit; a pressed button has no frame of
        // its own.
        const int frame = !state.Enabled ? 1 : state.Lighted ? 2 : 0;
        // With a caption the glyph ends at niceGlyphRight; without one it starts at the left edge.
        // It is centred vertically in both cases.
        const int x = FCaptionV ? niceGlyphRight - glyphSize.width() : 0;
        const int y = (h - glyphSize.height()) / 2;
        const qreal dpr = glyph.devicePixelRatio();
        painter.drawImage(QRectF(QPointF(x, y), glyphSize), WithKeyColorTransparent(glyph),
                          QRectF(frame * glyphSize.width() * dpr, 0, glyphSize.width() * dpr,
                                 glyphSize.height() * dpr));
    }
}

void TKeldNiceButton::AddWiz() {
    if (!RecorderOn || FaraAddWiz)
        return;
    // The tooltip names the recorded click when set, otherwise the caption; nothing is recorded
    // while the recorder is off or FaraAddWiz is set.
    const QString caption = toolTip().isEmpty() ? Caption() : toolTip();
    RecordAction(this, {QStringLiteral("Click"), ScriptCaption(caption)});
}

void TKeldNiceButton::paintEvent(QPaintEvent*) {
    TKeldButtonPaintState state;
    state.Enabled = isEnabled();
    state.Selected = isDown();
    state.Lighted = FDrawFace;
    QPainter painter(this);
    DrawButton(painter, state);
}

bool TKeldNiceButton::hitButton(const QPoint& pos) const {
    return IsPointOverFace(pos);
}

bool TKeldNiceButton::event(QEvent* e) {
    // Polish arrives before the first show; m_loaded makes Loaded run once. A later change of
    // parent reads the panel colour again.
    if (e->type() == QEvent::Polish && !m_loaded) {
        Loaded();
    } else if (e->type() == QEvent::ParentChange && m_loaded) {
        ParentColorChanged();
    }
    return QPushButton::event(e);
}

void TKeldNiceButton::Loaded() {
    if (m_loaded)
        return;
    m_loaded = true;
    ApplyBiggerFonts(this);
    ParentColorChanged();
}

bool TKeldNiceButton::PanelColor(const QWidget* parent, TColor& color) {
    if (!parent)
        return false;
    // A "Color" property on the parent comes first, then a QFrame's window colour; otherwise the
    // function returns false and leaves color untouched.
    const QVariant own = parent->property("Color");
    if (own.isValid()) {
        color = own.value<TColor>();
        return true;
    }
    if (qobject_cast<const QFrame*>(parent)) {
        color = FromQColor(parent->palette().color(QPalette::Window));
        return true;
    }
    return false;
}

void TKeldNiceButton::ParentColorChanged() {
    TColor color = FColor;
    // When the parent gives no colour, BackColor keeps the button's own colour.
    PanelColor(parentWidget(), color);
    BackColor = color;
    FDisableColor = TColor(-1);
    LightColor = LightColor1 = LightColor2 = LightColor3 = LightColor4 = 0;
    FaceChanged();
    update();
}

void TKeldNiceButton::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) {
        // A disabled button cannot stay lit, so it gives up LightedButton and its lit face.
        if (!isEnabled() && LightedButton == this) {
            LightedButton = nullptr;
            FDrawFace = false;
        }
        update();
    } else if (e->type() == QEvent::PaletteChange && m_loaded) {
        ParentColorChanged();
    }
    QPushButton::changeEvent(e);
}

void TKeldNiceButton::resizeEvent(QResizeEvent* e) {
    FaceChanged();
    QPushButton::resizeEvent(e);
}

void TKeldNiceButton::LightUp() {
    // Any other lit button is unlit first, so only one is ever drawn lit.
    if (LightedButton && LightedButton != this)
        LightedButton->Unlight();
    LightedButton = this;
    if (!FDrawFace) {
        FDrawFace = true;
        update();
    }
}

void TKeldNiceButton::Unlight() {
    if (LightedButton == this)
        LightedButton = nullptr;
    if (FDrawFace) {
        FDrawFace = false;
        update();
    }
}

void TKeldNiceButton::lightFromMouse(const QPoint& pos) {
    if (!isEnabled() || !IsPointOverFace(pos))
        return;
    QWidget* focused = QApplication::focusWidget();
    // Focus is taken only from another nice button; focus held by any other kind of widget stays
    // where it is.
    if (focused && focused != this && qobject_cast<TKeldNiceButton*>(focused))
        setFocus(Qt::MouseFocusReason);
    LightUp();
}

void TKeldNiceButton::enterEvent(QEnterEvent* e) {
    lightFromMouse(e->position().toPoint());
    QPushButton::enterEvent(e);
}

void TKeldNiceButton::leaveEvent(QEvent* e) {
    // A focused button stays lit when the mouse leaves, because focus also keeps it lit.
    if (isEnabled() && !hasFocus())
        Unlight();
    QPushButton::leaveEvent(e);
}

void TKeldNiceButton::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // An unlit button lights when the mouse moves over its face. A lit one goes dark when the
    // mouse moves off its drawn parts, unless it is disabled or has focus.
    if (!FDrawFace)
        lightFromMouse(pos);
    else if (!IsPointOverFace(pos) && isEnabled() && !hasFocus())
        Unlight();
    QPushButton::mouseMoveEvent(e);
}

void TKeldNiceButton::mousePressEvent(QMouseEvent* e) {
    QPushButton::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        FMouseDown = true;
        update();
    }
}

void TKeldNiceButton::mouseReleaseEvent(QMouseEvent* e) {
    // m_mouseClick is true only while the base release handler runs, which is when clicked and
    // afterClick fire; it tells afterClick that the click came from the mouse.
    m_mouseClick = e->button() == Qt::LeftButton;
    QPushButton::mouseReleaseEvent(e);
    m_mouseClick = false;
    if (e->button() == Qt::LeftButton) {
        FMouseDown = false;
        update();
    }
}

void TKeldNiceButton::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Return or Enter with no modifiers clicks at once; with a modifier, the key goes to the base
    // handler.
    if (enter && e->modifiers() == Qt::NoModifier) {
        e->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void TKeldNiceButton::focusInEvent(QFocusEvent* e) {
    LightUp();
    QPushButton::focusInEvent(e);
}

void TKeldNiceButton::focusOutEvent(QFocusEvent* e) {
    Unlight();
    QPushButton::focusOutEvent(e);
}

void TKeldNiceButton::afterClick() {
    AddWiz();
    // The order is: record the click, then close the dialog with the modal result, then show the
    // forced press.
    giveModalResult();
    if (!m_mouseClick) {
        FMouseDown = true;
        setForcedDown(true);
        // For 20 milliseconds; the timer then clears the press and repaints.
        FTimer->start();
    }
    if (hasFocus())
        LightUp();
}

void TKeldNiceButton::giveModalResult() {
    if (FModalResult == mrNone)
        return;
    // Only a top-level window that is a QDialog is closed, through done with the modal result.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->done(FModalResult);
}
