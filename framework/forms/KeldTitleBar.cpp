/*
 * Draws the framework's title bar and turns presses and releases on it into window moves and form
 * colour changes. Each setter records a value through ChangeShownProperty or ChangeValue, then
 * repaints; IconStyle and EditForm also re-run UpdateLayout, which fixes IconSpace and the
 * caption's width. paintEvent paints the background for the style, then the forms palette and the
 * caption in the colour and box that CaptionLook and CaptionRect derive. A release on an edit
 * form's bar goes through PickColor, the replaceable ColorPicker and SaveColor before the colour
 * reaches the form.
 */
#include "KeldTitleBar.h"

#include "KeldDesignObj.h"
#include "KeldForms.h"
#include "KeldFormsPalette.h"
#include "KeldImageSource.h"
#include "KeldPropertyChange.h"
#include "KeldTouchMode.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

namespace {
// Presses over the bar's first pixels (the palette's place) never move the window.
constexpr int undraggableWidth = 32;
// In touch mode only forms of this tag move by their title bar.
constexpr int touchMovableTag = 990;
constexpr TColor paletteOutline = 0xAEAEAE;
constexpr TColor translationSquare = 0x8080FF;
constexpr int bottomLineWidth = 2;

// The default ColorPicker: QColorDialog::getColor gives an invalid colour when the user cancels,
// and that becomes nullopt.
std::optional<TColor> pickWithDialog(QWidget* parent, TColor initial) {
    const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return FromQColor(chosen);
}

// Null for a missing or empty picture; otherwise a pointer into the picture's own image, so it
// lives only as long as the picture.
QImage* pictureImage(TKeldPicture* picture) {
    return picture && !picture->IsEmpty() ? &picture->Image() : nullptr;
}

QImage* dialogPicture() {
    return ImageSource ? pictureImage(ImageSource->DlgImg()->DlgGetImage(mtCustom)) : nullptr;
}

QImage* logoPicture() {
    return ImageSource ? pictureImage(ImageSource->FacesImg()->FacesGetImage(faceSiglaKeldware))
                       : nullptr;
}

// Width in logical pixels, e.g. a 64-pixel image at device pixel ratio 2 gives 32; no image gives
// 0.
int logicalWidth(const QImage* image) {
    return image ? int(image->width() / image->devicePixelRatio()) : 0;
}
} // namespace

// A static default shared by every bar, which can be swapped for another callable.
TKeldTitleBar::TColorPicker TKeldTitleBar::ColorPicker = pickWithDialog;

TKeldTitleBar::TKeldTitleBar(QWidget* parent)
    : QWidget(parent) {
    // Scale from 96 dots per inch: at 144 it is 1.5, and the bar's height becomes lround(25 × 1.5)
    // = 38.
    Scara = logicalDpiY() / 96.0;
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPointSize(8);
    titleFont.setBold(true);
    setFont(titleFont);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    resize(width(), int(std::lround(25 * Scara)));
    // Runs once with the current width; resizeEvent repeats it whenever the width changes.
    UpdateLayout();
}

void TKeldTitleBar::setCaption(const QString& caption) {
    ChangeShownProperty(this, m_caption, caption, &TKeldTitleBar::captionChanged);
}

void TKeldTitleBar::setGrayed(bool grayed) {
    // While AllowGrayed is false the call is dropped completely, so no grayedChanged signal is
    // emitted.
    if (AllowGrayed)
        ChangeShownProperty(this, FGrayed, grayed, &TKeldTitleBar::grayedChanged);
}

void TKeldTitleBar::setStartColor(TColor color) {
    ChangeShownProperty(this, FStartColor, color, &TKeldTitleBar::startColorChanged);
}

void TKeldTitleBar::setEndColor(TColor color) {
    ChangeShownProperty(this, FEndColor, color, &TKeldTitleBar::endColorChanged);
}

void TKeldTitleBar::setTitleColor(TColor color) {
    ChangeShownProperty(this, FTitleColor, color, &TKeldTitleBar::titleColorChanged);
}

void TKeldTitleBar::setIconStyle(TIconStyle style) {
    if (!ChangeValue(FIconStyle, TKeldIconStyle(style)))
        return;
    // IconSpace depends on the style, so the layout is recomputed before the repaint uses it.
    UpdateLayout();
    update();
    emit iconStyleChanged(style);
}

void TKeldTitleBar::setTag(int tag) {
    // No signal here, but the tag decides the caption's colour, so the bar repaints.
    if (ChangeValue(m_tag, tag))
        update();
}

// The form is not owned and there is no change check; every call lays out and repaints again,
// since an edit form widens the isNone room from 20 to 50.
void TKeldTitleBar::setEditForm(TKeldForm* form) {
    m_editForm = form;
    UpdateLayout();
    update();
}

void TKeldTitleBar::UpdateLayout() {
    // The pictures are looked up only for the style that uses them. For example, isNone with an
    // edit form on a 300-pixel bar gives IconSpace 50 and a caption width of 300 − 50 − 15 = 235.
    m_iconSpace = TitleIconSpace(FIconStyle, m_editForm != nullptr,
                                 FIconStyle == ::isDetail ? logicalWidth(dialogPicture()) : 0,
                                 FIconStyle == ::isMain ? logicalWidth(logoPicture()) : 0);
    FWidth = width() - m_iconSpace - 15;
}

TColor TKeldTitleBar::PickColor(int X, int Y) const {
    if (FIconStyle != ::isNone || !m_editForm)
        return 0;
    const std::optional<QPoint> cell = FormsPaletteCellAt(QPoint(X, Y));
    // The cell comes back numbered from 1 while FormsPalette is indexed from 0, hence the − 1 on
    // both indexes.
    return cell ? FormsPalette[cell->x() - 1][cell->y() - 1] : 0;
}

void TKeldTitleBar::SaveColor(int X, int Y, TColor Colour) {
    if (FIconStyle != ::isNone || !m_editForm)
        return;
    if (const std::optional<QPoint> cell = FormsPaletteCellAt(QPoint(X, Y))) {
        SaveFormsPaletteCell(cell->x(), cell->y(), Colour);
        // Only the palette square is repainted, not the whole bar.
        update(FormsPaletteSquare);
    }
}

TKeldTitleCaption TKeldTitleBar::CaptionLook() const {
    TKeldTitleCaptionState state;
    state.Grayed = FGrayed;
    state.Special = Special;
    state.Tag = m_tag;
    state.IconStyle = FIconStyle;
    state.TitleColor = FTitleColor;
    state.EndColor = FEndColor;
    state.FontColor = FontColor;
    state.GrayedFontColor = GrayedFontColor;
    // TitleCaption is a pure function of the collected state, so the paint and CaptionRect always
    // see the same answer.
    return TitleCaption(state);
}

QRect TKeldTitleBar::CaptionRect() const {
    // The isMain caption sits lower, under the logo. At a Scara of 1 on an edit form's isNone bar,
    // the box is (50, 5, 235, 20).
    const int top = int(std::lround((FIconStyle == ::isMain ? 20 : 5) * Scara));
    QRect box(m_iconSpace, top, FWidth, int(std::lround(20 * Scara)));
    // The shift of special and tag-999 captions is a fixed 2 pixels, not scaled.
    if (CaptionLook().Shifted)
        box.translate(2, 2);
    return box;
}

bool TKeldTitleBar::isTopAligned() const {
    const QVariant align = property("Align");
    // When the parent has no Align property, the bar counts as top-aligned.
    return !align.isValid() || align.toString() == QLatin1String("alTop");
}

void TKeldTitleBar::paintBackground(QPainter& painter) {
    switch (FIconStyle) {
    // No background, so the parent shows through; the caption area is filled later in paintEvent.
    case ::isNone:
        return;
    // isDetail returns early, so it never gets the white bottom line.
    case ::isDetail:
        painter.fillRect(rect(), ToQColor(clActiveCaption));
        if (const QImage* picture = dialogPicture())
            painter.drawImage(QPoint(0, 0), *picture);
        return;
    case ::isHoriz:
    case ::isMain:
    case ::isVert:
        break;
    }
    const bool vertical = FIconStyle == ::isVert;
    if (NewDesign) {
        const TColor start = FGrayed ? InactiveStartColor : FStartColor;
        const TColor end = FGrayed ? InactiveEndColor : FEndColor;
        // The gradient runs along the height for isVert and along the width otherwise; each run
        // fills one band across the other direction.
        for (const TKeldGradientRun& run :
             TitleGradientRuns(start, end, vertical ? height() : width())) {
            painter.fillRect(vertical ? QRect(0, run.Start, width(), run.Length)
                                      : QRect(run.Start, 0, run.Length, height()),
                             ToQColor(run.Color));
        }
    } else {
        painter.fillRect(rect(), ToQColor(clActiveCaption));
    }
    if (FIconStyle == ::isMain) {
        if (const QImage* logo = logoPicture()) {
            // While the bar is grayed, the logo is drawn as a grayscale copy.
            painter.drawImage(QPoint(0, 0),
                              FGrayed ? logo->convertToFormat(QImage::Format_Grayscale8) : *logo);
        }
    }
    // The 2-pixel white line along the bottom is drawn only for the gradient, flat and isMain
    // backgrounds of a top-aligned bar.
    if (isTopAligned())
        painter.fillRect(0, height() - bottomLineWidth, width(), bottomLineWidth, Qt::white);
}

void TKeldTitleBar::paintPalette(QPainter& painter) {
    if (!m_editForm)
        return;
    painter.setPen(ToQColor(paletteOutline));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen draws one pixel past the rectangle's width, so the −1 keeps the outline on
    // pixels 0 to 25; the cells fill 1 to 24 inside it.
    painter.drawRect(FormsPaletteSquare.adjusted(0, 0, -1, -1));
    for (int r = 1; r <= 3; ++r) {
        // r picks the column and c the row, matching FormsPaletteCellRect and PickColor.
        for (int c = 1; c <= 3; ++c)
            painter.fillRect(FormsPaletteCellRect(r, c), ToQColor(FormsPalette[r - 1][c - 1]));
    }
}

void TKeldTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBackground(painter);
    painter.setFont(font());
    const QRect box = CaptionRect();
    if (FIconStyle == ::isNone) {
        paintPalette(painter);
        const QWidget* owner = parentWidget();
        // With no background of its own, the caption box is covered with the owner's background
        // colour so the text is drawn on a plain ground. With an edit form, IconSpace is 50, so
        // this fill starts to the right of the palette.
        if (owner && (owner->isWindow() || owner->inherits("QFrame")))
            painter.fillRect(box, owner->palette().color(owner->backgroundRole()));
    }
    painter.setPen(ToQColor(CaptionLook().Color));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
}

void TKeldTitleBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The caption's width depends on the bar's width.
    UpdateLayout();
}

bool TKeldTitleBar::MovesWindowFrom(QPoint at) const {
    // The first 32 pixels cover the 26-pixel palette square, so a click on a cell never starts a
    // move.
    if (at.x() < undraggableWidth)
        return false;
    // In touch mode, only a window whose Tag property is 990 moves by its bar.
    return !TouchMode || window()->property("Tag").toInt() == touchMovableTag;
}

void TKeldTitleBar::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // startSystemMove needs the native window handle, so a window without one is not moved.
    if (event->button() == Qt::LeftButton && MovesWindowFrom(at) && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    // The press is accepted either way, so it never reaches the parent widget.
    event->accept();
}

std::optional<TColor> TKeldTitleBar::colorFromRelease(Qt::MouseButton button, QPoint at) {
    // 0 when the release is outside the cells, when the style is not isNone, or when there is no
    // edit form.
    const TColor picked = PickColor(at.x(), at.y());
    if (button == Qt::LeftButton)
        return picked;
    if (button != Qt::RightButton || !ColorPicker)
        return std::nullopt;
    // A right release on an edit form's bar opens the picker even outside the cells, starting from
    // 0. SaveColor then stores nothing, but a colour that was chosen is still returned.
    const std::optional<TColor> chosen = ColorPicker(this, picked);
    // Cancelling, or choosing the colour already in the cell, gives the form nothing.
    if (!chosen || *chosen == picked)
        return std::nullopt;
    SaveColor(at.x(), at.y(), *chosen);
    return chosen;
}

void TKeldTitleBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_editForm) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const std::optional<TColor> used =
        colorFromRelease(event->button(), event->position().toPoint());
    // A result of 0 leaves the form as it is, and so does the form's current colour, so setColor
    // runs only on a real change.
    if (used && *used > 0 && *used != m_editForm->Color())
        m_editForm->setColor(*used);
    event->accept();
}
