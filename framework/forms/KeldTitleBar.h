#pragma once

#include "KeldColorNames.h"
#include "KeldTitleBarLook.h"

#include <QWidget>
#include <functional>
#include <optional>

class TKeldForm;

// The painted bar across the top of a titled form, carrying the caption. Its look follows
// IconStyle: isNone paints no background (the form shows through) and, on a data edit form
// (EditForm), the 3 × 3 forms palette at its left; isHoriz and isVert a gradient from StartColor
// to EndColor; isDetail the custom dialog picture; isMain the main window's bar with its logo.
// Dragging the bar moves the window, except over its first 32 pixels, where the palette is: a
// left click on a palette cell gives the form that colour, a right click opens the colour picker
// and stores the chosen colour in the cell (DESIGN.INI) before giving it to the form.
//
// A setter repaints and emits its change signal only when the value changes.
class TKeldTitleBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool Grayed READ Grayed WRITE setGrayed NOTIFY grayedChanged)
    Q_PROPERTY(uint StartColor READ StartColor WRITE setStartColor NOTIFY startColorChanged)
    Q_PROPERTY(uint EndColor READ EndColor WRITE setEndColor NOTIFY endColorChanged)
    Q_PROPERTY(uint TitleColor READ TitleColor WRITE setTitleColor NOTIFY titleColorChanged)
    Q_PROPERTY(TIconStyle IconStyle READ IconStyle WRITE setIconStyle NOTIFY iconStyleChanged)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)

public:
    // TKeldIconStyle, for form resources.
    enum TIconStyle {
        isNone = ::isNone,
        isHoriz = ::isHoriz,
        isDetail = ::isDetail,
        isMain = ::isMain,
        isVert = ::isVert
    };
    Q_ENUM(TIconStyle)

    // Asks the user for a colour, starting from `initial`; nothing when the user cancels. The
    // colour dialog by default; tests put their own answer in.
    using TColorPicker = std::function<std::optional<TColor>(QWidget* parent, TColor initial)>;
    static TColorPicker ColorPicker;

    explicit TKeldTitleBar(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool Grayed() const { return FGrayed; }
    // Has no effect while AllowGrayed is false.
    void setGrayed(bool grayed);
    // The colour setters also take a colour's name or number as text (StringToColor), as form
    // resources write them.
    TColor StartColor() const { return FStartColor; }
    void setStartColor(TColor color);
    void setStartColor(const QString& color) { setStartColor(StringToColor(color)); }
    TColor EndColor() const { return FEndColor; }
    void setEndColor(TColor color);
    void setEndColor(const QString& color) { setEndColor(StringToColor(color)); }
    TColor TitleColor() const { return FTitleColor; }
    void setTitleColor(TColor color);
    void setTitleColor(const QString& color) { setTitleColor(StringToColor(color)); }
    TIconStyle IconStyle() const { return TIconStyle(FIconStyle); }
    void setIconStyle(TIconStyle style);
    int Tag() const { return m_tag; }
    void setTag(int tag);

    // The data edit form that owns the bar: it switches the forms palette on.
    TKeldForm* EditForm() const { return m_editForm; }
    void setEditForm(TKeldForm* form);

    // The room kept at the left and the width left for the caption.
    int IconSpace() const { return m_iconSpace; }
    int CaptionWidth() const { return FWidth; }
    // Recomputes IconSpace and the caption's width from the style and the bar's width.
    void UpdateLayout();

    // The colour of the palette cell under (X, Y); 0 outside the cells, for another style than
    // isNone, or without EditForm.
    TColor PickColor(int X, int Y) const;
    // Stores Colour in the palette cell under (X, Y) and writes it to DESIGN.INI, under the same
    // conditions; nothing happens elsewhere.
    void SaveColor(int X, int Y, TColor Colour);

    // The caption's colour and place as the next paint draws them.
    TKeldTitleCaption CaptionLook() const;
    QRect CaptionRect() const;

    bool AllowGrayed = true;
    bool Special = false;
    TColor FontColor = clBlack;
    TColor GrayedFontColor = clGray;
    TColor InactiveStartColor = clGray;
    TColor InactiveEndColor = clSilver;

signals:
    void captionChanged(const QString& caption);
    void grayedChanged(bool grayed);
    void startColorChanged(TColor color);
    void endColorChanged(TColor color);
    void titleColorChanged(TColor color);
    void iconStyleChanged(TKeldTitleBar::TIconStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isTopAligned() const;
    void paintBackground(QPainter& painter);
    void paintPalette(QPainter& painter);
    // The colour a mouse release on the palette gives the form, if any.
    std::optional<TColor> colorFromRelease(Qt::MouseButton button, QPoint at);

    QString m_caption;
    bool FGrayed = false;
    TKeldIconStyle FIconStyle = ::isNone;
    TColor FStartColor = clOther;
    TColor FEndColor = clActiveTitleBar;
    TColor FTitleColor = clWhite;
    int m_tag = 0;
    int m_iconSpace = 20;
    int FWidth = 0;
    double Scara = 1;
    TKeldForm* m_editForm = nullptr;
};
