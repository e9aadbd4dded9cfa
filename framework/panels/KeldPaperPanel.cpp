#include "KeldPaperPanel.h"

#include "KeldImageSource.h"

#include <QPainter>

namespace {
// The image source's face `kind`, or a null image when there is no image source or no picture.
QImage face(TKeldFacesKindType kind) {
    if (!ImageSource)
        return {};
    TKeldPicture* picture = ImageSource->FacesImg()->FacesGetImage(kind);
    return picture ? picture->Image() : QImage();
}
} // namespace

TKeldPaperPanel::TKeldPaperPanel(QWidget* parent)
    : TKeldMovePanel(parent) {
    resize(32, 300);
}

int TKeldPaperPanel::PaperLeft(int panelWidth, int paperWidth) {
    // Truncated towards zero, also for a picture wider than the panel.
    return (panelWidth - paperWidth) / 2;
}

void TKeldPaperPanel::paintEvent(QPaintEvent* event) {
    // The pictures are looked up at each paint, so a panel never holds a picture the image
    // source has freed.
    const QImage paper = face(faceHartie);
    const int step = paper.isNull() ? 0 : int(paper.deviceIndependentSize().height());
    if (step <= 0) {
        TKeldMovePanel::paintEvent(event);
        return;
    }
    const QImage middle = face(faceMijloc);
    const int paperLeft = PaperLeft(width(), int(paper.deviceIndependentSize().width()));
    QPainter painter(this);
    for (int top = 0; top < height(); top += step) {
        if (!middle.isNull())
            painter.drawImage(QPoint(0, top), middle);
        painter.drawImage(QPoint(paperLeft, top), paper);
    }
}
