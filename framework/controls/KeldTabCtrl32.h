#pragma once

#include "KeldColorNames.h"

#include <QFont>
#include <QTabBar>
#include <QTabWidget>

class TKeldTabSheet;

// The framework's page control: tabs of a fixed designed size on a strip in MisterColor, pages in
// MiddleColor, captions in TitleFont.
//
// Every setter takes a value that differs from the current one, emits the property's change
// signal with it and recolours or lays the tabs out again where the property shows; the same
// value again changes nothing.
class TKeldTabCtrl32 : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(uint MisterColor READ MisterColor WRITE setMisterColor NOTIFY misterColorChanged)
    Q_PROPERTY(uint MiddleColor READ MiddleColor WRITE setMiddleColor NOTIFY middleColorChanged)
    Q_PROPERTY(
        uint ShortcutColor READ ShortcutColor WRITE setShortcutColor NOTIFY shortcutColorChanged)
    Q_PROPERTY(int TabHeight READ TabHeight WRITE setTabHeight NOTIFY tabHeightChanged)
    Q_PROPERTY(int TabWidth READ TabWidth WRITE setTabWidth NOTIFY tabWidthChanged)
    Q_PROPERTY(
        int CustomTabWidth READ CustomTabWidth WRITE setCustomTabWidth NOTIFY customTabWidthChanged)
    Q_PROPERTY(int TabWSize READ TabWSize WRITE setTabWSize NOTIFY tabWSizeChanged)
    Q_PROPERTY(int TabHSize READ TabHSize WRITE setTabHSize NOTIFY tabHSizeChanged)
    Q_PROPERTY(QFont TitleFont READ TitleFont WRITE setTitleFont NOTIFY titleFontChanged)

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
    void setShortcutColor(TColor color);
    void setShortcutColor(const QString& color) { setShortcutColor(StringToColor(color)); }
    int TabHeight() const { return m_tabHeight; }
    void setTabHeight(int height);
    int TabWidth() const { return m_tabWidth; }
    void setTabWidth(int width);
    // Stored for forms that carry them; the tabs take their size from TabWidth and TabHeight.
    int CustomTabWidth() const { return m_customTabWidth; }
    void setCustomTabWidth(int width);
    int TabWSize() const { return m_tabWSize; }
    void setTabWSize(int size);
    int TabHSize() const { return m_tabHSize; }
    void setTabHSize(int size);
    QFont TitleFont() const { return tabBar()->font(); }
    void setTitleFont(const QFont& font);

signals:
    void misterColorChanged(TColor color);
    void middleColorChanged(TColor color);
    void shortcutColorChanged(TColor color);
    void tabHeightChanged(int height);
    void tabWidthChanged(int width);
    void customTabWidthChanged(int width);
    void tabWSizeChanged(int size);
    void tabHSizeChanged(int size);
    void titleFontChanged(const QFont& font);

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
