#pragma once

#include "KeldColorNames.h"
#include "KeldTabStripLook.h"

#include <QFont>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>

class TKeldTabSheet;

// The framework's page control. Its tab strip is owner-drawn from a face of nine slices (left,
// middle and right of a tab, normal, hot and active) recoloured to the control's two colours:
// MisterColor around the tabs and MiddleColor under them and on the pages. The tab under the mouse
// is drawn hot, captions are drawn in TitleFont with the hot-key letter in ShortcutColor, and a
// page whose TabEnabled is off shows its caption in the button-shadow colour and cannot be chosen
// by mouse, keyboard or code.
//
// Every tab is as wide as the control shared out between the pages, 2 pixels less; the tab height
// is 34 unless TabHSize asks for more. TabWSize and CustomTabWidth are kept for forms that carry
// them and lay the tabs out again, but do not change the tab width.
//
// Selection: a user's change (mouse, arrow keys, Ctrl+Tab, the caption's hot key) asks OnChanging
// first, is refused for a tab TabAllowed rejects, and is followed by OnChange. Code selects with
// setCurrentIndex, setActivePage or setCurrentWidget of this class: -1 and rejected tabs are
// ignored, and neither event is raised. currentChanged tells about every change.
//
// The setters change nothing when given the current value; a change emits the property's change
// signal.
class TKeldTabCtrl32 : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(uint Color READ Color WRITE setColor NOTIFY colorChanged)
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
    Q_PROPERTY(bool IsMenuTab READ IsMenuTab WRITE setIsMenuTab)
    // Writing the property selects as setCurrentIndex of this class does.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex)

public:
    // Takes the image source's tab-control face, when the image source exists, and recolours a
    // copy of it to MiddleColor.
    explicit TKeldTabCtrl32(QWidget* parent = nullptr);

    TKeldTabSheet* ActivePage() const;
    void setActivePage(TKeldTabSheet* page);

    // The control's own colour, painted above the tabs; it takes the outer colour when painted.
    // The colour setters also take a colour's name or number as text (StringToColor), as form
    // resources write them.
    TColor Color() const { return m_color; }
    void setColor(TColor color);
    TColor MisterColor() const { return m_misterColor; }
    // Builds the face again for the new colour.
    void setMisterColor(TColor color);
    void setMisterColor(const QString& color) { setMisterColor(StringToColor(color)); }
    TColor MiddleColor() const { return m_middleColor; }
    // Builds the face again for the new colour; with MisterColor 0, MisterColor becomes the
    // control colour darkened by 10 first.
    void setMiddleColor(TColor color);
    void setMiddleColor(const QString& color) { setMiddleColor(StringToColor(color)); }
    TColor ShortcutColor() const { return m_shortcutColor; }
    void setShortcutColor(TColor color);
    void setShortcutColor(const QString& color) { setShortcutColor(StringToColor(color)); }
    // The toolkit's tab size: UpdateTabs sets the height and the layout the width; a form
    // resource may give both.
    int TabHeight() const { return m_tabHeight; }
    void setTabHeight(int height);
    int TabWidth() const { return m_tabWidth; }
    void setTabWidth(int width);
    int CustomTabWidth() const { return m_customTabWidth; }
    void setCustomTabWidth(int width);
    int TabWSize() const { return m_tabWSize; }
    void setTabWSize(int size);
    int TabHSize() const { return m_tabHSize; }
    void setTabHSize(int size);
    QFont TitleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font);
    // The control serves as a menu.
    bool IsMenuTab() const { return m_isMenuTab; }
    void setIsMenuTab(bool menu) { m_isMenuTab = menu; }

    // The index of the tab drawn hot (under the mouse), -1 for none.
    int LastFocused() const { return m_lastFocused; }
    // The face the tabs are drawn from.
    const QImage& TabCtlFace() const { return m_tabCtlFace; }
    // True for a tab that may be selected: an existing page whose TabEnabled is on (pages that
    // are not TKeldTabSheet always are).
    bool TabAllowed(int index) const;

    // Records the selected page while RecorderOn is set and the control's form is ready
    // (RecorderFormReady), unless FaraAddWiz: the line names the control, the page index and the
    // page's caption (the hint when no page is selected) without "&" and "#", and ends with
    // " //ActivePageIndex". Every selection by the user or by code is recorded.
    void AddWiz();
    // Page changes of this control are never recorded.
    bool FaraAddWiz = false;

    // Makes the title font bold, gives MiddleColor a lighter shade when it equals MisterColor,
    // sets the tab height and gives every page MiddleColor.
    void UpdateTabs();
    // The strip as it is painted now.
    TKeldTabStripLook TabStripLook() const;

    // Draws tab `Index` at its place on the tab bar's canvas.
    virtual void PaintTab(QPainter& Canvas, int Index, bool Enabled, bool Hot, bool Active);
    // Recolours the face's key colours to MiddleColor; with `Repaint`, updates the tabs and
    // repaints.
    virtual void RecolorFace(bool Repaint);
    // Builds the face from the image source's menu-tab face in MisterColor and MiddleColor.
    virtual void CreateFace();

public slots:
    // Programmatic selection: -1 is ignored, and so is a tab TabAllowed rejects.
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget* page);

signals:
    // A user's change of the selected page is about to happen; clearing AllowChange refuses it.
    void OnChanging(QObject* Sender, bool& AllowChange);
    // A user's change of the selected page happened.
    void OnChange(QObject* Sender);
    void colorChanged(TColor color);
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
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    friend class KeldTabBar;
    // A user's choice of tab `index`: asks OnChanging and TabAllowed, selects, raises OnChange.
    void selectByUser(int index);
    // The tab under the mouse changed to `index` (-1: the mouse left the tabs).
    void setHotTab(int index);
    // The colour around the tabs: that of a form, panel or framework page holding the control,
    // else silver. The control and MisterColor take it when it differs.
    TColor outerColor() const;
    void layoutTabs();
    int pageAreaTop() const;

    TColor m_color = clBtnFace;
    TColor m_misterColor = 0;
    TColor m_middleColor = 14079702;
    TColor m_shortcutColor = 255;
    int m_tabHeight = 0;
    int m_tabWidth = 0;
    int m_customTabWidth = 0;
    int m_tabWSize = 0;
    int m_tabHSize = 0;
    QFont m_titleFont;
    bool m_isMenuTab = false;
    int m_lastFocused = -1;
    QImage m_imageBuffer;
    QImage m_tabCtlFace;
};
