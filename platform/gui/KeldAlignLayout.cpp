/*
 * Lays out a container's children by their Align property. ApplyAlignLayouts walks a widget tree
 * and reads each child's Align and Margins and the container's BorderWidth. It hands the aligned
 * children to one KeldAlignLayout per container through addAlignedWidget, which keeps each child's
 * designed rectangle. setGeometry then carves cells for the top, bottom, left and right groups, in
 * that order, off a shrinking free rectangle, and client-aligned children get what remains.
 * minimumSize, and through it sizeHint, add up what the edge groups need.
 */
#include "KeldAlignLayout.h"

#include <QWidget>
#include <algorithm>

KeldAlignLayout::KeldAlignLayout(QWidget* parent)
    : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns the QWidgetItem wrappers, not the widgets; an item handed out by takeAt has left
// the list and is not deleted here.
KeldAlignLayout::~KeldAlignLayout() {
    for (const Entry& entry : std::as_const(m_entries))
        delete entry.item;
}

void KeldAlignLayout::setBorderWidth(int width) {
    m_borderWidth = width;
    invalidate();
}

void KeldAlignLayout::addAlignedWidget(QWidget* widget, TKeldAlign align, const QMargins& margins,
                                       const QRect& designed) {
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), align, margins, designed});
    invalidate();
}

void KeldAlignLayout::addItem(QLayoutItem* item) {
    // Items that Qt adds get no alignment, so setGeometry never places them; their current
    // geometry stands as the designed one.
    m_entries.append({item, TKeldAlign::alNone, {}, item->geometry()});
}

QLayoutItem* KeldAlignLayout::itemAt(int index) const {
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

QLayoutItem* KeldAlignLayout::takeAt(int index) {
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

int KeldAlignLayout::count() const {
    return int(m_entries.size());
}

QSize KeldAlignLayout::sizeHint() const {
    return minimumSize();
}

QSize KeldAlignLayout::minimumSize() const {
    int width = 0;
    int height = 0;
    for (const Entry& entry : m_entries) {
        const QMargins& m = entry.margins;
        // Example: two top controls of designed height 20, margins 3 above and below, border width
        // 2: height 26+26+4 = 56. Client and unaligned controls add nothing.
        if (entry.align == TKeldAlign::alTop || entry.align == TKeldAlign::alBottom)
            height += entry.designed.height() + m.top() + m.bottom();
        else if (entry.align == TKeldAlign::alLeft || entry.align == TKeldAlign::alRight)
            width += entry.designed.width() + m.left() + m.right();
    }
    return QSize(width, height) + QSize(2 * m_borderWidth, 2 * m_borderWidth);
}

void KeldAlignLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // free is the rectangle still unclaimed; each placement below shrinks it from one edge, so the
    // order of the placeAll calls decides which group gets the corners.
    QRect free = rect.adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);

    // Controls of one alignment are placed in the order of their designed position, nearest to
    // their edge first; equal positions keep the resource order.
    const auto placeAll = [&](TKeldAlign align, auto before, auto place) {
        QList<const Entry*> group;
        for (const Entry& entry : std::as_const(m_entries)) {
            // Hidden widgets and items without a widget take no room and leave free unchanged.
            if (entry.align == align && entry.item->widget() && !entry.item->widget()->isHidden())
                group.append(&entry);
        }
        std::stable_sort(group.begin(), group.end(),
                         [&](const Entry* a, const Entry* b) { return before(*a, *b); });
        for (const Entry* entry : std::as_const(group)) {
            // The control takes exactly its cell, whatever its size policy would prefer.
            const QRect outer = place(*entry);
            entry->item->widget()->setGeometry(outer.marginsRemoved(entry->margins));
        }
    };

    placeAll(
        TKeldAlign::alTop,
        [](const Entry& a, const Entry& b) { return a.designed.top() < b.designed.top(); },
        [&](const Entry& e) {
            const int h = e.designed.height() + e.margins.top() + e.margins.bottom();
            const QRect outer(free.left(), free.top(), free.width(), h);
            // Example: with free top 2 and h 26 the cell spans rows 2..27 and free now starts at
            // 28.
            free.setTop(free.top() + h);
            return outer;
        });
    placeAll(
        TKeldAlign::alBottom,
        [](const Entry& a, const Entry& b) { return a.designed.bottom() > b.designed.bottom(); },
        [&](const Entry& e) {
            const int h = e.designed.height() + e.margins.top() + e.margins.bottom();
            // QRect::bottom() is the last row inside, hence the + 1: with free bottom 99 and h 26
            // the cell spans rows 74..99 and free ends at 73.
            const QRect outer(free.left(), free.bottom() + 1 - h, free.width(), h);
            free.setBottom(free.bottom() - h);
            return outer;
        });
    placeAll(
        TKeldAlign::alLeft,
        [](const Entry& a, const Entry& b) { return a.designed.left() < b.designed.left(); },
        [&](const Entry& e) {
            const int w = e.designed.width() + e.margins.left() + e.margins.right();
            const QRect outer(free.left(), free.top(), w, free.height());
            free.setLeft(free.left() + w);
            return outer;
        });
    placeAll(
        TKeldAlign::alRight,
        [](const Entry& a, const Entry& b) { return a.designed.right() > b.designed.right(); },
        [&](const Entry& e) {
            const int w = e.designed.width() + e.margins.left() + e.margins.right();
            const QRect outer(free.right() + 1 - w, free.top(), w, free.height());
            free.setRight(free.right() - w);
            return outer;
        });
    placeAll(
        TKeldAlign::alClient, [](const Entry&, const Entry&) { return false; },
        [&](const Entry&) { return free; });
}

TKeldAlign AlignFromName(const QString& name) {
    // Names match ignoring case; any other text, an empty or missing property included, means no
    // alignment.
    static const std::pair<const char*, TKeldAlign> names[] = {
        {"alTop", TKeldAlign::alTop},       {"alBottom", TKeldAlign::alBottom},
        {"alLeft", TKeldAlign::alLeft},     {"alRight", TKeldAlign::alRight},
        {"alClient", TKeldAlign::alClient},
    };
    for (const auto& [text, align] : names) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return align;
    }
    return TKeldAlign::alNone;
}

namespace {
QMargins marginsOf(const QWidget* widget) {
    // Example: "5, 0,5" gives left 5, top 0, right 5 and bottom 0; missing or non-numeric parts
    // count as 0.
    if (!widget->property("AlignWithMargins").toBool())
        return {};
    const QString text = widget->property("Margins").toString();
    if (text.isEmpty())
        return QMargins(3, 3, 3, 3);
    const QStringList parts = text.split(QLatin1Char(','));
    const auto part = [&](int i) { return i < parts.size() ? parts[i].trimmed().toInt() : 0; };
    return QMargins(part(0), part(1), part(2), part(3));
}
} // namespace

void ApplyAlignLayouts(QWidget* root) {
    // A container that has a layout of its own keeps it. Asked once: the layout made below
    // becomes the container's layout as soon as it is created.
    const bool hasOwnLayout = root->layout() != nullptr;
    KeldAlignLayout* layout = nullptr;
    // A copy: creating the layout adds it to the container's children.
    const QObjectList children = root->children();
    for (QObject* object : children) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        const TKeldAlign align = AlignFromName(child->property("Align").toString());
        // Align is honoured only when the container had no layout of its own; the child is still
        // descended into below.
        if (align != TKeldAlign::alNone && !hasOwnLayout) {
            if (!layout) {
                layout = new KeldAlignLayout(root);
                // The layout is made on the first aligned child; a missing BorderWidth reads as 0.
                layout->setBorderWidth(root->property("BorderWidth").toInt());
            }
            // The child's geometry at this call becomes its designed rectangle, the size every
            // later setGeometry uses.
            layout->addAlignedWidget(child, align, marginsOf(child), child->geometry());
        }
        // Every widget child is visited, aligned or not, so nested containers get layouts of their
        // own.
        ApplyAlignLayouts(child);
    }
}
