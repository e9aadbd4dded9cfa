#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>

// How a control sticks to its parent, in the framework's form resources.
enum class TKeldAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Places a container's children the way the framework's form resources describe them: inside the
// container's border width, first the controls aligned to the top (by their designed top), then to
// the bottom, to the left and to the right, each taking its designed height or width from what is
// left; then the client-aligned controls fill the rest. A control with margins keeps that much
// room around itself. Controls aligned to none keep their designed geometry.
class KeldAlignLayout : public QLayout {
public:
    explicit KeldAlignLayout(QWidget* parent = nullptr);
    ~KeldAlignLayout() override;

    void setBorderWidth(int width);
    int borderWidth() const { return m_borderWidth; }

    // `designed` is the control's designed geometry in its parent.
    void addAlignedWidget(QWidget* widget, TKeldAlign align, const QMargins& margins,
                          const QRect& designed);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        TKeldAlign align;
        QMargins margins;
        QRect designed;
    };
    QList<Entry> m_entries;
    int m_borderWidth = 0;
};

// Installs a KeldAlignLayout on `root` and on every descendant whose children carry the dynamic
// property "Align" ("alTop", "alBottom", "alLeft", "alRight", "alClient"). A child with
// "AlignWithMargins" true keeps "Margins" around itself (a "left,top,right,bottom" text, 3 on each
// side when not given); a container's "BorderWidth" insets all its aligned children.
void ApplyAlignLayouts(QWidget* root);
TKeldAlign AlignFromName(const QString& name);
