#pragma once

#include "KeldColorNames.h"

#include <QFont>
#include <QTabBar>
#include <QTabWidget>

class TKeldTabSheet;

// The framework's page control: tabs of a fixed designed size on a strip in MisterColor, pages in
// MiddleColor, captions in TitleFont.
class TKeldTabCtrl32 : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(uint MisterColor READ MisterColor WRITE setMisterColor)
    Q_PROPERTY(uint MiddleColor READ MiddleColor WRITE setMiddleColor)
    Q_PROPERTY(uint ShortcutColor READ ShortcutColor WRITE setShortcutColor)
    Q_PROPERTY(int TabHeight READ TabHeight WRITE setTabHeight)
    Q_PROPERTY(int TabWidth READ TabWidth WRITE setTabWidth)
    Q_PROPERTY(int CustomTabWidth READ CustomTabWidth WRITE setCustomTabWidth)
    Q_PROPERTY(int TabWSize READ TabWSize WRITE setTabWSize)
    Q_PROPERTY(int TabHSize READ TabHSize WRITE setTabHSize)
    Q_PROPERTY(QFont TitleFont READ TitleFont WRITE setTitleFont)

public:
    explicit TKeldTabCtrl32(QWidget* parent = nullptr);

    TKeldTabSheet* ActivePage() const;
    void setActivePage(TKeldTabSheet* page);

    // The colour setters also take a colour's name or number as text (StringToColor), as form
    // resources write them.
    TColor MisterColor() const { return m_misterColor; }
    void setMisterColor(TColor color);
    void setMisterColor(const QString& color) { setMisterColor(StringToColor(color)); }
    TColor MiddleColor() const { return m_middleColor; }
    void setMiddleColor(TColor color);
    void setMiddleColor(const QString& color) { setMiddleColor(StringToColor(color)); }
    TColor ShortcutColor() const { return m_shortcutColor; }
    void setShortcutColor(TColor color) { m_shortcutColor = color; }
    void setShortcutColor(const QString& color) { setShortcutColor(StringToColor(color)); }
    int TabHeight() const { return m_tabHeight; }
    void setTabHeight(int height);
    int TabWidth() const { return m_tabWidth; }
    void setTabWidth(int width);
    int CustomTabWidth() const { return m_customTabWidth; }
    void setCustomTabWidth(int width) { m_customTabWidth = width; }
    int TabWSize() const { return m_tabWSize; }
    void setTabWSize(int size) { m_tabWSize = size; }
    int TabHSize() const { return m_tabHSize; }
    void setTabHSize(int size) { m_tabHSize = size; }
    QFont TitleFont() const { return tabBar()->font(); }
    void setTitleFont(const QFont& font) { tabBar()->setFont(font); }

protected:
    void tabInserted(int index) override;

private:
    void applyColors();

    TColor m_misterColor = 0;
    TColor m_middleColor = 14079702;
    TColor m_shortcutColor = 255;
    int m_tabHeight = 0;
    int m_tabWidth = 0;
    int m_customTabWidth = 0;
    int m_tabWSize = 0;
    int m_tabHSize = 0;
};
