#pragma once

#include <QWidget>

// A page of TKeldTabCtrl32. Its caption is the page's tab text; a page with TabEnabled false
// cannot be chosen.
class TKeldTabSheet : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool TabEnabled READ TabEnabled WRITE setTabEnabled)

public:
    explicit TKeldTabSheet(QWidget* parent = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool TabEnabled() const { return m_tabEnabled; }
    void setTabEnabled(bool enabled);

private:
    class TKeldTabCtrl32* pageControl() const;
    bool m_tabEnabled = true;
};
