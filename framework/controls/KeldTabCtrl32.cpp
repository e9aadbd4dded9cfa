/*
 * Implements the framework page control on top of QTabWidget. A KeldTabBar forwards mouse, key and
 * hover events to selectByUser and setHotTab, and calls PaintTab for each tab; PaintTab cuts
 * slices from m_tabCtlFace. CreateFace rebuilds that face whenever MisterColor or MiddleColor
 * changes, and paintEvent takes on the holder's colour before filling the bands above and below
 * the tab strip. UpdateTabs ties the colours and the tab height together and gives MiddleColor to
 * every TKeldTabSheet, while layoutTabs recomputes the shared tab width on resize, insertion and
 * removal. Selections made through setCurrentIndex or selectByUser end in AddWiz.
 */
#include "KeldTabCtrl32.h"

#include "KeldColorMath.h"
#include "KeldImageSource.h"
#include "KeldPaintHelpers.h"
#include "KeldPropertyChange.h"
#include "KeldRecorderSwitches.h"
#include "KeldScriptLine.h"
#include "KeldScriptText.h"
#include "KeldTabBar.h"
#include "KeldTabFace.h"
#include "KeldTabFaceRecolor.h"
#include "KeldTabSheet.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>

namespace {
// The tab height when TabHSize asks for none, and how much lower a tab is than the face.
constexpr int defaultTabHeight = 34;
constexpr int faceTabMargin = 12;
// The caption is centred in this many rows at the bottom of a tab.
constexpr int captionBoxHeight = 30;
// The outer colour under a parent that has none of its own to give.
constexpr TColor noParentColor = 12632256;

// Logical size of a picture, so slices and offsets are measured the same way at any
// devicePixelRatio.
int logicalWidth(const QImage& image) {
    return int(image.width() / image.devicePixelRatio());
}

int logicalHeight(const QImage& image) {
    return int(image.height() / image.devicePixelRatio());
}

// The constructor installs a KeldTabBar, and the relayoutTabs calls of the size setters depend on
// it.
KeldTabBar* keldBar(const TKeldTabCtrl32* control) {
    return qobject_cast<KeldTabBar*>(control->tabBar());
}

// Gives a null image when there is no image source or it has no picture of that kind; callers test
// this with isNull.
QImage faceOf(TKeldFacesKindType kind) {
    if (!ImageSource)
        return {};
    TKeldPicture* picture = ImageSource->FacesImg()->FacesGetImage(kind);
    return picture ? picture->Image() : QImage();
}
} // namespace

TKeldTabCtrl32::TKeldTabCtrl32(QWidget* parent)
    : QTabWidget(parent)
    , m_titleFont(font()) {
    // The custom bar is set before any page exists, as QTabWidget needs its tab bar replaced
    // before tabs are added.
    setTabBar(new KeldTabBar(this));
    setDocumentMode(true);
    // m_imageBuffer keeps the source face and only the copy is recoloured; RecolorFace(false)
    // repaints nothing from the constructor.
    m_imageBuffer = faceOf(faceTabCtrl);
    if (!m_imageBuffer.isNull()) {
        m_tabCtlFace = m_imageBuffer.copy();
        RecolorFace(false);
    }
}

TKeldTabSheet* TKeldTabCtrl32::ActivePage() const {
    return qobject_cast<TKeldTabSheet*>(currentWidget());
}

void TKeldTabCtrl32::setActivePage(TKeldTabSheet* page) {
    setCurrentWidget(page);
}

void TKeldTabCtrl32::setCurrentIndex(int index) {
    // Unlike selectByUser, OnChanging and OnChange are not raised and an unchanged index is not
    // filtered out, so re-selecting the current page still reaches AddWiz.
    if (index == -1 || !TabAllowed(index))
        return;
    QTabWidget::setCurrentIndex(index);
    AddWiz();
}

void TKeldTabCtrl32::AddWiz() {
    if (FaraAddWiz || !RecorderOn || !RecorderFormReady(this))
        return;
    const int page = currentIndex();
    // With no page selected, the recorded caption is the control's tool tip.
    const QString caption = page >= 0 ? tabText(page) : toolTip();
    RecordAction(this, {QString::number(page), ScriptCaption(caption)},
                 QStringLiteral(" //ActivePageIndex"));
}

void TKeldTabCtrl32::setCurrentWidget(QWidget* page) {
    const int index = indexOf(page);
    if (index >= 0)
        setCurrentIndex(index);
}

bool TKeldTabCtrl32::TabAllowed(int index) const {
    if (index < 0 || index >= count())
        return false;
    const auto* sheet = qobject_cast<const TKeldTabSheet*>(widget(index));
    return !sheet || sheet->TabEnabled();
}

void TKeldTabCtrl32::selectByUser(int index) {
    // Clicking the active tab, or an index out of range, raises neither signal.
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    bool allow = true;
    // Handlers are asked before TabAllowed, so they also see attempts on disabled tabs. The base
    // setter is called directly so that AddWiz runs once, here, and OnChange follows it.
    emit OnChanging(this, allow);
    if (!allow || !TabAllowed(index))
        return;
    QTabWidget::setCurrentIndex(index);
    AddWiz();
    emit OnChange(this);
}

void TKeldTabCtrl32::setHotTab(int index) {
    // Only the old and new tab rectangles are repainted; the old index is range-checked because
    // its tab may have been removed.
    if (index == m_lastFocused)
        return;
    QTabBar* bar = tabBar();
    if (m_lastFocused >= 0 && m_lastFocused < count())
        bar->update(bar->tabRect(m_lastFocused));
    m_lastFocused = index;
    if (index >= 0)
        bar->update(bar->tabRect(index));
}

void TKeldTabCtrl32::setColor(TColor color) {
    ChangeShownProperty(this, m_color, color, &TKeldTabCtrl32::colorChanged);
}

void TKeldTabCtrl32::setMisterColor(TColor color) {
    if (!ChangeValue(m_misterColor, color))
        return;
    CreateFace();
    emit misterColorChanged(color);
    UpdateTabs();
    update();
    tabBar()->update();
}

void TKeldTabCtrl32::setMiddleColor(TColor color) {
    if (!ChangeValue(m_middleColor, color))
        return;
    // A MisterColor of 0 counts as unset; it is derived before the face is built, because
    // CreateFace fills with both colours.
    if (m_misterColor == 0) {
        m_misterColor = DarkenColor(m_color, 10);
        emit misterColorChanged(m_misterColor);
    }
    CreateFace();
    emit middleColorChanged(color);
    // An update may give MiddleColor a lighter shade through this setter again.
    UpdateTabs();
    update();
    tabBar()->update();
}

void TKeldTabCtrl32::setShortcutColor(TColor color) {
    if (!ChangeValue(m_shortcutColor, color))
        return;
    tabBar()->update();
    emit shortcutColorChanged(color);
}

void TKeldTabCtrl32::setTabHeight(int height) {
    if (!ChangeValue(m_tabHeight, height))
        return;
    keldBar(this)->relayoutTabs();
    emit tabHeightChanged(height);
}

void TKeldTabCtrl32::setTabWidth(int width) {
    if (!ChangeValue(m_tabWidth, width))
        return;
    keldBar(this)->relayoutTabs();
    emit tabWidthChanged(width);
}

void TKeldTabCtrl32::setCustomTabWidth(int width) {
    if (!ChangeValue(m_customTabWidth, width))
        return;
    UpdateTabs();
    update();
    emit customTabWidthChanged(width);
}

void TKeldTabCtrl32::setTabWSize(int size) {
    if (!ChangeValue(m_tabWSize, size))
        return;
    UpdateTabs();
    update();
    emit tabWSizeChanged(size);
}

void TKeldTabCtrl32::setTabHSize(int size) {
    if (!ChangeValue(m_tabHSize, size))
        return;
    UpdateTabs();
    update();
    emit tabHSizeChanged(size);
}

void TKeldTabCtrl32::setTitleFont(const QFont& font) {
    if (font == m_titleFont)
        return;
    m_titleFont = font;
    tabBar()->update();
    emit titleFontChanged(m_titleFont);
}

void TKeldTabCtrl32::UpdateTabs() {
    m_titleFont.setBold(true);
    // setMiddleColor rebuilds the face and re-enters UpdateTabs with the new MiddleColor before
    // this call goes on.
    if (m_middleColor == m_misterColor)
        setMiddleColor(LightenColor(m_color, 30));
    const int faceHeight = m_tabCtlFace.isNull() ? 0 : logicalHeight(m_tabCtlFace);
    // Example: TabHSize 20 and a face 50 logical pixels high give max(20, 38) = 38; TabHSize 0
    // gives 34 whatever the face. setTabHeight relays out the bar only when the height changes.
    setTabHeight(m_tabHSize == 0 ? defaultTabHeight
                                 : std::max(m_tabHSize, faceHeight - faceTabMargin));
    for (int i = 0; i < count(); ++i) {
        if (auto* sheet = qobject_cast<TKeldTabSheet*>(widget(i)))
            sheet->setColor(m_middleColor);
    }
}

void TKeldTabCtrl32::RecolorFace(bool Repaint) {
    // Only the recolourable copy changes; m_imageBuffer keeps the source face.
    if (!m_tabCtlFace.isNull())
        RecolorTabFace(m_tabCtlFace, m_middleColor);
    if (Repaint) {
        UpdateTabs();
        update();
        tabBar()->update();
    }
}

void TKeldTabCtrl32::CreateFace() {
    // When the image source has no menu-tab face, m_tabCtlFace keeps its previous picture.
    m_imageBuffer = faceOf(faceMenuTabCtrl);
    if (m_imageBuffer.isNull())
        return;
    QImage tab;
    if (ImageSource) {
        if (TKeldPicture* picture = ImageSource->GrafSource()->Picture(u"Tab"))
            tab = picture->Image();
    }
    m_tabCtlFace = BuildTabCtrlFace(m_imageBuffer, m_misterColor, m_middleColor, tab);
}

TColor TKeldTabCtrl32::outerColor() const {
    // The checks go in order: no parent, then a framework page (its Color), then a holder that is
    // neither a window nor a QFrame (the constant), then a "Color" property that converts to uint,
    // and last the holder's background palette colour.
    const QWidget* holder = parentWidget();
    if (!holder)
        return noParentColor;
    if (const auto* sheet = qobject_cast<const TKeldTabSheet*>(holder))
        return sheet->Color();
    if (!holder->isWindow() && !qobject_cast<const QFrame*>(holder))
        return noParentColor;
    const QVariant own = holder->property("Color");
    if (own.isValid() && own.canConvert<uint>())
        return own.toUInt();
    return FromQColor(holder->palette().color(holder->backgroundRole()));
}

TKeldTabStripLook TKeldTabCtrl32::TabStripLook() const {
    TKeldTabStripLook look;
    look.TabWidth = m_tabWidth;
    look.TabHeight = m_tabHeight;
    // Only a strip at the top is owner-drawn; other positions report the sizes with an empty tab
    // list.
    look.OwnerDrawn = tabPosition() == QTabWidget::North;
    if (!look.OwnerDrawn)
        return look;
    const QTabBar* bar = tabBar();
    for (int i = 0; i < count(); ++i) {
        TKeldTabLook tab;
        tab.Rect = bar->tabRect(i);
        tab.Caption = tabText(i);
        const auto* sheet = qobject_cast<const TKeldTabSheet*>(widget(i));
        tab.Enabled = !sheet || sheet->TabEnabled();
        tab.Hot = i == m_lastFocused;
        tab.Active = i == currentIndex();
        look.Tabs.append(tab);
    }
    return look;
}

void TKeldTabCtrl32::PaintTab(QPainter& Canvas, int Index, bool Enabled, bool Hot, bool Active) {
    if (tabPosition() != QTabWidget::North)
        return;
    const QRect tab = tabBar()->tabRect(Index);
    if (!m_tabCtlFace.isNull()) {
        const qreal dpr = m_tabCtlFace.devicePixelRatio();
        const int faceWidth = logicalWidth(m_tabCtlFace);
        // Example: a face 270 logical pixels wide gives 30-pixel slices; an active tab starts at
        // 180, so its left, middle and right slices come from 180, 210 and 240.
        const int slice = faceWidth / 9;
        const int offset = TabFaceStateOffset(faceWidth, Hot, Active);
        // The bottom rows of the face are used, so a tab lower than the face loses its top, not
        // its base.
        const int rows = std::min(tab.height(), logicalHeight(m_tabCtlFace));
        const int sourceTop = logicalHeight(m_tabCtlFace) - rows;
        const auto piece = [&](int sourceLeft, int left) {
            Canvas.drawImage(QRectF(left, tab.top(), slice, rows), m_tabCtlFace,
                             QRectF(sourceLeft * dpr, sourceTop * dpr, slice * dpr, rows * dpr));
        };
        piece(offset, tab.left());
        // For a tab at 0 that is 100 wide, middle slices go at 30 and 60 and the right slice at
        // 70, overlapping the last middle slice so no gap is left.
        for (int left : TabMiddleSlices(tab.left(), tab.width(), slice))
            piece(offset + slice, left);
        piece(offset + 2 * slice, tab.left() + tab.width() - slice);
    }
    const QFont saved = Canvas.font();
    Canvas.setFont(m_titleFont);
    // The caption sits in the bottom 30 rows whatever the tab height.
    const QRect textBox(tab.left(), tab.top() + tab.height() - captionBoxHeight, tab.width(),
                        captionBoxHeight);
    const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    // Disabled captions go through DrawPlainText in the button-shadow colour, without the hot-key
    // colour.
    if (Enabled) {
        Canvas.setPen(palette().color(QPalette::WindowText));
        DrawHotkeyText(Canvas, tabText(Index), textBox, m_shortcutColor, flags);
    } else {
        DrawPlainText(Canvas, textBox, tabText(Index), clBtnShadow, flags);
    }
    // The canvas belongs to the caller, so its font is put back.
    Canvas.setFont(saved);
}

int TKeldTabCtrl32::pageAreaTop() const {
    // The page stack is a direct child of QTabWidget; without it, the page area starts just under
    // the tab bar.
    if (const auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        return stack->geometry().top();
    return tabBar()->geometry().bottom() + 1;
}

void TKeldTabCtrl32::paintEvent(QPaintEvent*) {
    if (currentIndex() < 0)
        return;
    const TColor outer = outerColor();
    // The comparison is with MisterColor, so an outer colour is taken over once: Color and
    // MisterColor are set directly, the face is rebuilt in it and the bar is repainted.
    if (outer != m_misterColor) {
        m_color = outer;
        m_misterColor = outer;
        CreateFace();
        emit colorChanged(outer);
        emit misterColorChanged(outer);
        tabBar()->update();
    }
    QPainter canvas(this);
    const int pageTop = pageAreaTop();
    canvas.fillRect(rect(), ToQColor(m_misterColor));
    // The two fills together cover the whole control: Color down to 4 pixels above the page area,
    // MiddleColor from there to the bottom.
    canvas.fillRect(QRect(0, 0, width(), pageTop - 4), ToQColor(m_color));
    canvas.fillRect(QRect(0, pageTop - 4, width(), height() - pageTop + 4),
                    ToQColor(m_middleColor));
    if (m_tabCtlFace.isNull())
        return;
    const int faceHeight = logicalHeight(m_tabCtlFace);
    // The face's bottom three rows at column 0 give the colours of three lines above the
    // MiddleColor band; the bottom row goes at pageTop - 5 and each higher row one line above.
    for (int line = 0; line < 3; ++line) {
        canvas.setPen(QColor::fromRgb(LogicalPixel(m_tabCtlFace, 0, faceHeight - 1 - line)));
        canvas.drawLine(0, pageTop - 5 - line, width() - 1, pageTop - 5 - line);
    }
}

void TKeldTabCtrl32::resizeEvent(QResizeEvent* event) {
    QTabWidget::resizeEvent(event);
    // The tab width follows the new width; UpdateTabs is skipped while the control has no area.
    layoutTabs();
    if (width() > 0 && height() > 0)
        UpdateTabs();
}

void TKeldTabCtrl32::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    int step = 0;
    if (control && event->key() == Qt::Key_Tab)
        step = 1;
    else if (control && event->key() == Qt::Key_Backtab)
        step = -1;
    if (step == 0 || count() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Wraps around: with 3 pages, Ctrl+Tab on page 2 gives (2 + 1 + 3) % 3 = 0 and Ctrl+Shift+Tab
    // on page 0 gives (0 - 1 + 3) % 3 = 2; adding count keeps the dividend non-negative.
    selectByUser((currentIndex() + step + count()) % count());
    event->accept();
}

void TKeldTabCtrl32::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    if (auto* sheet = qobject_cast<TKeldTabSheet*>(widget(index))) {
        // A caption given before the sheet was added is kept as the sheet's title.
        if (tabText(index).isEmpty())
            setTabText(index, sheet->windowTitle());
        // The bar's own enabled flag mirrors TabEnabled, so the toolkit refuses the tab as well.
        tabBar()->setTabEnabled(index, sheet->TabEnabled());
    }
    // Indices from the insertion point on shift, so the hot tab is dropped rather than left
    // pointing at the wrong tab.
    if (m_lastFocused >= index)
        m_lastFocused = -1;
    layoutTabs();
    UpdateTabs();
}

void TKeldTabCtrl32::tabRemoved(int index) {
    QTabWidget::tabRemoved(index);
    if (m_lastFocused >= index)
        m_lastFocused = -1;
    layoutTabs();
}

void TKeldTabCtrl32::layoutTabs() {
    // Example: 400 pixels and 3 pages give 400 / 3 - 2 = 131 per tab; setTabWidth relays out only
    // on a change.
    setTabWidth(TabCtrlTabWidth(width(), count()));
}
