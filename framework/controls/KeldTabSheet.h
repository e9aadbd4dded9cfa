#pragma once

#include <QWidget>

// A page of TKeldTabCtrl32. Its caption is the page's tab text; a page with TabEnabled false
// cannot be chosen. The setters change nothing when given the current value, and emit their
// change signal when they change it.
class TKeldTabSheet : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool TabEnabled READ TabEnabled WRITE setTabEnabled NOTIFY tabEnabledChanged)

public:
    explicit TKeldTabSheet(QWidget* parent = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool TabEnabled() const { return m_tabEnabled; }
    void setTabEnabled(bool enabled);

signals:
    // The caption changed through setCaption (the control's own setTabText tells nobody).
    void captionChanged(const QString& caption);
    void tabEnabledChanged(bool enabled);

private:
    class TKeldTabCtrl32* pageControl() const;
    bool m_tabEnabled = true;
};
