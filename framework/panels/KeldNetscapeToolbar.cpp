/*
 * Folds and unfolds a tool bar through its fold button. A click toggles Hidden, and fold and
 * unfold resize the bar and its button and hide or show its other direct children. The main form
 * then gets a TKeldToolbarToggledEvent, and the button's tool tip, spoken name and grip glyph
 * change at each fold and unfold.
 */
#include "KeldNetscapeToolbar.h"

#include "KeldForms.h"
#include "KeldImageSource.h"
#include "KeldPixelSizes.h"
#include "KeldToolbarButton.h"
#include "KeldToolbarToggledEvent.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace {
const QString hideHint = QStringLiteral("Ascunde#bara de butoane");
const QString showHint = QStringLiteral("Arata#bara de butoane");

// The grip glyph of the image source, or a null image without one.
QImage grip(TKeldGlifeKind kind) {
    if (!ImageSource)
        return {};
    TKeldPicture* picture = ImageSource->GlifeImg()->GlifeGetImage(kind);
    return picture ? picture->Image() : QImage();
}

// The hint as a screen reader says it: "#" is the hint's line break.
QString spokenHint(QString hint) {
    return hint.replace(QLatin1Char('#'), QLatin1Char(' '));
}
} // namespace

TKeldNetscapeToolbar::TKeldNetscapeToolbar(QWidget* parent)
    : QFrame(parent) {
    setProperty("Align", QStringLiteral("alTop"));
    resize(width(), CreatedHeight);
    FButton = CreateToolbarButton(this);
    FButton->setProperty("Tag", ButtonTag);
    FButton->setProperty("NumGlyphs", 1);
    FButton->setText(QString());
    FButton->setFocusPolicy(Qt::NoFocus);
    setButtonLook(hideHint, false);
    placeButton(PixelSizes[8]);
    connect(FButton, &QAbstractButton::clicked, this, &TKeldNetscapeToolbar::toggle);
}

void TKeldNetscapeToolbar::setBarHidden(bool hidden) {
    // Only a real change folds or unfolds, so a repeated fold never records the folded 15 as
    // FFullHeight.
    if (hidden && !FHidden)
        fold();
    else if (!hidden && FHidden)
        unfold();
    FHidden = hidden;
    emit OnShowHide(this);
}

void TKeldNetscapeToolbar::toggle() {
    setBarHidden(!FHidden);
    if (TKeldForm* mainForm = TKeldForm::MainForm()) {
        // WParam is the height given up or taken back, e.g. 23 for a 38-high bar; it is sent after
        // OnShowHide and only when a main form exists.
        TKeldToolbarToggledEvent toggled(FFullHeight - FoldedHeight, FHidden ? 1 : 0);
        QCoreApplication::sendEvent(mainForm, &toggled);
    }
}

void TKeldNetscapeToolbar::fold() {
    setButtonLook(showHint, true);
    // Saved before the geometry changes, so unfold can restore it.
    FFullHeight = height();
    // A bottom-aligned bar keeps its bottom edge: at y 200 and 38 high it goes to y 223, 15 high.
    const int top = alignedToBottom() ? y() + FFullHeight - FoldedHeight : y();
    setGeometry(x(), top, width(), FoldedHeight);
    placeButton(3 * PixelSizes[8]);
    m_foldedControls.clear();
    // Only visible direct children other than the button are hidden and remembered, so controls
    // already hidden stay hidden after unfolding.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == FButton || control->isWindow() || control->isHidden())
            continue;
        m_foldedControls.append(control);
        control->hide();
    }
}

void TKeldNetscapeToolbar::unfold() {
    setButtonLook(hideHint, false);
    FButton->setProperty("Tag", ButtonTag);
    const int top = alignedToBottom() ? y() - (FFullHeight - FoldedHeight) : y();
    setGeometry(x(), top, width(), FFullHeight);
    placeButton(PixelSizes[8]);
    // QPointer makes the loop skip controls deleted while the bar was folded.
    for (const QPointer<QWidget>& control : std::as_const(m_foldedControls)) {
        if (control)
            control->show();
    }
    m_foldedControls.clear();
}

bool TKeldNetscapeToolbar::alignedToBottom() const {
    return property("Align").toString() == QLatin1String("alBottom");
}

void TKeldNetscapeToolbar::setButtonLook(const QString& hint, bool horizontalGrip) {
    FButton->setToolTip(hint);
    FButton->setAccessibleName(spokenHint(hint));
    FButton->setProperty("Glyph", grip(horizontalGrip ? glToolOriz : glToolVert));
}

void TKeldNetscapeToolbar::placeButton(int width) {
    FButtonWidth = width;
    FButton->setGeometry(0, 0, FButtonWidth, height());
}

void TKeldNetscapeToolbar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Keeps the button as high as the bar, at the width placeButton last set.
    FButton->setGeometry(0, 0, FButtonWidth, height());
}
