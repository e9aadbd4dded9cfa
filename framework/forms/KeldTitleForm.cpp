/*
 * Makes a frameless form that paints its own frame and lets a sizeable form be resized from that
 * frame, with frameEdgesAt shared by the press and move handlers. Loaded must run before the title
 * parts exist: it adjusts the colours of every title bar, finds or creates the bar and the
 * information label, and subscribes to the application's hint. The visibility setters, changeEvent
 * and ShowHint act on those parts afterwards, and an enabled change also reaches each customizer.
 */
#include "KeldTitleForm.h"

#include "KeldApplication.h"
#include "KeldCustomizer.h"
#include "KeldFmtLabel.h"
#include "KeldFmtLabelMarkup.h"
#include "KeldPropertyChange.h"
#include "KeldTitleBar.h"
#include "KeldTrace.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

namespace {
constexpr int cornerMarkLength = 34;
// The toolkit's "default colour" value, which a resource may give a form.
constexpr TColor defaultColorValue = 0x20000000;
constexpr TColor formerGray = 0x909090;
// An end colour a resource may give a non-isNone bar; Loaded replaces it with formerGray.
constexpr TColor noEndColor = 0x80000000;
// The information label's right edge lies this far from the form's (at 96 dots per inch).
constexpr int labelInfoRightGap = 30;
} // namespace

TKeldTitleForm::TKeldTitleForm(QWidget* parent)
    : TKeldPaintedForm(parent) {
    // There is no system frame, so paintEvent draws the frame and the margins keep child widgets
    // off it.
    setWindowFlag(Qt::FramelessWindowHint);
    setContentsMargins(FrameWidth, FrameWidth, FrameWidth, FrameWidth);
    // Tracking delivers moves with no button held, so the resize cursor follows the pointer over
    // the frame.
    setMouseTracking(true);
}

void TKeldTitleForm::setVisibleTitleBar(bool visible) {
    if (!ChangeValue(m_visibleTitleBar, visible))
        return;
    showTitleParts();
    emit visibleTitleBarChanged(visible);
}

void TKeldTitleForm::setVisibleLabelInfo(bool visible) {
    if (!ChangeValue(m_visibleLabelInfo, visible))
        return;
    showTitleParts();
    emit visibleLabelInfoChanged(visible);
}

void TKeldTitleForm::showTitleParts() {
    // Both parts are null until Loaded, so values set earlier take effect when Loaded calls this.
    if (m_titleBar)
        m_titleBar->setVisible(m_visibleTitleBar);
    if (m_labelInfo)
        m_labelInfo->setVisible(m_visibleLabelInfo);
}

void TKeldTitleForm::Loaded() {
    TKeldPaintedForm::Loaded();
    if (Color() == defaultColorValue)
        setColor(formerGray);
    for (TKeldTitleBar* bar : findChildren<TKeldTitleBar*>()) {
        bar->setGrayed(false);
        bar->setTitleColor(clWhite);
        if (bar->IconStyle() == TKeldTitleBar::isNone) {
            // An isNone bar paints no gradient, so both of its colours follow the form's colour.
            bar->setStartColor(Color());
            bar->setEndColor(Color());
        } else if (bar->EndColor() == noEndColor) {
            bar->setEndColor(formerGray);
        }
    }
    // The first title bar found becomes the form's bar; the colour loop above has already covered
    // all of them.
    m_titleBar = findChild<TKeldTitleBar*>();
    m_labelInfo = findChild<TKeldFmtLabel*>(QStringLiteral("FmtLabelInfo1"));
    if (!m_titleBar) {
        m_titleBar = new TKeldTitleBar(this);
        m_titleBar->setObjectName(QStringLiteral("KeldTitleBar1"));
        m_titleBar->setGrayed(false);
        m_titleBar->setTitleColor(clWhite);
        m_titleBar->setGeometry(contentsRect().x(), contentsRect().y(), contentsRect().width(),
                                m_titleBar->height());
    }
    if (!m_labelInfo) {
        m_labelInfo = new TKeldFmtLabel(this);
        m_labelInfo->setObjectName(QStringLiteral("FmtLabelInfo1"));
        // A width of 1 is only a start; placeLabelInfo calls Arrange before it uses the width.
        m_labelInfo->setGeometry(60, int(std::lround(5 * logicalDpiY() / 96.0)), 1, 18);
        m_labelInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_labelInfo->setTransparent(true);
        QFont labelFont(QStringLiteral("Tahoma"));
        labelFont.setPointSize(8);
        m_labelInfo->setFont(labelFont);
        m_labelInfo->setFontColor(clWhite);
        m_labelInfo->setShadowColor(clBlack);
    }
    if (m_titleBar->Caption().isEmpty())
        m_titleBar->setCaption(windowTitle());
    if (IsEditForm())
        m_titleBar->setEditForm(this);
    showTitleParts();
    placeLabelInfo();
    if (auto* app = qobject_cast<TKeldApplication*>(qApp)) {
        // UniqueConnection keeps a second Loaded from connecting the hint twice.
        connect(app, &TKeldApplication::hintChanged, this, &TKeldTitleForm::ShowHint,
                Qt::UniqueConnection);
    }
}

void TKeldTitleForm::ShowHint(const QString& hint) {
    if (!m_labelInfo)
        return;
    // The hint is plain text: the label's markup codes in it are shown as they are.
    m_labelInfo->setText(EscapeFmtLabelMarkup(hint));
    // The text changes the label's width, so it is placed again to keep its right edge where it
    // was.
    placeLabelInfo();
}

TColor TKeldTitleForm::GetHiddenColor(const QString& Name, TColor Colour) {
    // A name is only added when it is absent, so there is at most one entry per name, and a second
    // toggle removes it again.
    for (qsizetype i = 0; i < Ascunse.size(); ++i) {
        if (Ascunse[i].Name == Name)
            return Ascunse.takeAt(i).Color;
    }
    Ascunse.append({Name, Colour});
    return HiddenMarkColor;
}

void TKeldTitleForm::AddCustomizer(TKeldCustomizer* C) {
    // Null and duplicate customizers are ignored.
    if (C && !FCustomizers.contains(C))
        FCustomizers.append(C);
}

void TKeldTitleForm::RemoveCustomizer(TKeldCustomizer* C) {
    const qsizetype at = FCustomizers.indexOf(C);
    if (at < 0)
        return;
    // Swapping with the last entry avoids shifting the list, but it changes the order in which
    // changeEvent calls the customizers.
    FCustomizers.swapItemsAt(at, FCustomizers.size() - 1);
    FCustomizers.removeLast();
}

void TKeldTitleForm::RemoveAll(bool FreeOnRemove) {
    if (FreeOnRemove)
        qDeleteAll(FCustomizers);
    // The list is emptied either way; deleting is done only on request.
    FCustomizers.clear();
}

void TKeldTitleForm::placeLabelInfo() {
    if (!m_labelInfo)
        return;
    m_labelInfo->Arrange();
    // At 144 dots per inch the gap is lround(30 × 1.5) = 45. On an 800-pixel form, the label's
    // right edge goes to x 755, mapped into its parent's coordinates.
    const int gap = int(std::lround(labelInfoRightGap * logicalDpiX() / 96.0));
    const QWidget* holder = m_labelInfo->parentWidget();
    const QPoint formRight = holder->mapFrom(this, QPoint(width() - gap, 0));
    m_labelInfo->move(formRight.x() - m_labelInfo->width(), 1);
}

void TKeldTitleForm::resizeEvent(QResizeEvent* event) {
    TKeldPaintedForm::resizeEvent(event);
    placeLabelInfo();
}

void TKeldTitleForm::changeEvent(QEvent* event) {
    TKeldPaintedForm::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && m_titleBar)
        m_titleBar->setCaption(windowTitle());
    if (event->type() == QEvent::EnabledChange) {
        if (m_titleBar)
            m_titleBar->setGrayed(!isEnabled());
        if (m_labelInfo)
            m_labelInfo->update();
        for (TKeldCustomizer* customizer : FCustomizers)
            customizer->Customize(this);
    }
}

void TKeldTitleForm::paintEvent(QPaintEvent* event) {
    // The base paint runs first, so the outline and the grip mark are drawn over it.
    TKeldPaintedForm::paintEvent(event);
    QPainter painter(this);
    painter.setPen(ToQColor(FrameLineColor));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!Sizeable())
        return;
    // The grip mark at the bottom right, just inside the border.
    const QRect inner = contentsRect().adjusted(BorderWidth() - 1, BorderWidth() - 1,
                                                -BorderWidth() + 1, -BorderWidth() + 1);
    painter.setPen(Qt::black);
    painter.drawLine(inner.right() - cornerMarkLength + 1, inner.bottom(), inner.right(),
                     inner.bottom());
    painter.drawLine(inner.right(), inner.bottom() - cornerMarkLength + 1, inner.right(),
                     inner.bottom());
}

Qt::Edges TKeldTitleForm::frameEdgesAt(const QPoint& pos) const {
    Qt::Edges edges;
    if (!Sizeable())
        return edges;
    // A fixed dimension offers no edges on its sides. On a free 400 × 300 form, (3, 3) gives Left
    // | Top and (396, 150) gives Right.
    const bool fixedWidth = minimumWidth() == maximumWidth();
    const bool fixedHeight = minimumHeight() == maximumHeight();
    if (!fixedWidth && pos.x() < PaintedFrameWidth)
        edges |= Qt::LeftEdge;
    if (!fixedWidth && pos.x() >= width() - PaintedFrameWidth)
        edges |= Qt::RightEdge;
    if (!fixedHeight && pos.y() < PaintedFrameWidth)
        edges |= Qt::TopEdge;
    if (!fixedHeight && pos.y() >= height() - PaintedFrameWidth)
        edges |= Qt::BottomEdge;
    return edges;
}

void TKeldTitleForm::mousePressEvent(QMouseEvent* event) {
    const Qt::Edges edges = frameEdgesAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && edges && windowHandle()) {
        // Needs the native window handle; without one, the press goes to the base class.
        windowHandle()->startSystemResize(edges);
        event->accept();
        return;
    }
    TKeldPaintedForm::mousePressEvent(event);
}

void TKeldTitleForm::mouseMoveEvent(QMouseEvent* event) {
    const Qt::Edges edges = frameEdgesAt(event->position().toPoint());
    // The corner pairs are checked before the single-edge tests, which would also match corners.
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    TKeldPaintedForm::mouseMoveEvent(event);
}

void TKeldTitleForm::showEvent(QShowEvent* event) {
    TKeldForm::showEvent(event);
    TraceCronoStep(windowTitle());
}
