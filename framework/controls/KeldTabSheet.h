#pragma once

#include "KeldColors.h"

#include <QWidget>

class TKeldTabCtrl32;

// A page of TKeldTabCtrl32. Its caption is the page's tab text; a page with TabEnabled false
// cannot be chosen and shows its caption dimmed. On a TKeldTabCtrl32 the page takes the control's
// MiddleColor and paints itself in it; on any other page control it paints nothing of its own.
// The setters change nothing when given the current value, and emit their change signal when
// they change it.
class TKeldTabSheet : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool TabEnabled READ TabEnabled WRITE setTabEnabled NOTIFY tabEnabledChanged)
    Q_PROPERTY(uint Color READ Color WRITE setColor NOTIFY colorChanged)

public:
    explicit TKeldTabSheet(QWidget* parent = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool TabEnabled() const { return m_tabEnabled; }
    // Repaints the page control, whose tab shows the state.
    void setTabEnabled(bool enabled);
    TColor Color() const { return m_color; }
    void setColor(TColor color);

signals:
    // The caption changed through setCaption (the control's own setTabText tells nobody).
    void captionChanged(const QString& caption);
    void tabEnabledChanged(bool enabled);
    void colorChanged(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TKeldTabCtrl32* pageControl() const;
    bool m_tabEnabled = true;
    TColor m_color = 14079702;
};
