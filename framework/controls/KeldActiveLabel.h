#pragma once

#include "KeldColorNames.h"
#include "KeldLabelDrawing.h"

#include <QLabel>
#include <QTimer>

// The framework's label. It shows a plain caption, with its hot-key letter in red and a darker
// shade when disabled, or, with IsFormated, a caption in the active label markup (see
// KeldActiveLabelMarkup.h): rows, styles, colours, sizes, shadowed and blinking words and a
// hot-key word in AccelColor. A formatted label grows to its text and never shrinks.
//
// The label's own colours are TColor values: Color (the background, unless Transparent) and
// FontColor (the text's starting colour). Its rows follow the horizontal part of alignment().
// Its hot key, with a buddy (the focus control), clicks the label: clicked() is emitted and the
// buddy takes the focus.
class TKeldActiveLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool IsFormated READ IsFormated WRITE setIsFormated NOTIFY isFormatedChanged)
    Q_PROPERTY(bool Autosize READ Autosize WRITE setAutosize)
    Q_PROPERTY(uint ShadowColor READ ShadowColor WRITE setShadowColor NOTIFY shadowColorChanged)
    Q_PROPERTY(int ShadowSize READ ShadowSize WRITE setShadowSize NOTIFY shadowSizeChanged)
    Q_PROPERTY(uint BlinkingColor READ BlinkingColor)
    Q_PROPERTY(int BlinkingInterval READ BlinkingInterval WRITE setBlinkingInterval)
    Q_PROPERTY(bool BlinkingEnabled READ BlinkingEnabled WRITE setBlinkingEnabled)
    Q_PROPERTY(uint AccelColor READ AccelColor WRITE setAccelColor NOTIFY accelColorChanged)
    Q_PROPERTY(uint Color READ Color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(uint FontColor READ FontColor WRITE setFontColor NOTIFY fontColorChanged)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent NOTIFY transparentChanged)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE setShowAccelChar)

public:
    explicit TKeldActiveLabel(QWidget* parent = nullptr);

    bool IsFormated() const { return FIsFormated; }
    void setIsFormated(bool formated);
    bool Autosize() const { return m_autosize; }
    void setAutosize(bool autosize) { m_autosize = autosize; }
    TColor ShadowColor() const { return FShadowColor; }
    void setShadowColor(TColor color);
    void setShadowColor(const QString& color) { setShadowColor(StringToColor(color)); }
    int ShadowSize() const { return FShadowSize; }
    // 0 to 255.
    void setShadowSize(int size);
    // The colour behind the label, which hides a blinking word during the blink's "on" phase.
    TColor BlinkingColor() const;
    int BlinkingInterval() const { return FBlinkingTimer.interval(); }
    void setBlinkingInterval(int interval) { FBlinkingTimer.setInterval(interval); }
    bool BlinkingEnabled() const { return FBlinkingTimer.isActive(); }
    void setBlinkingEnabled(bool enabled);
    TColor AccelColor() const { return FAccelColor; }
    void setAccelColor(TColor color);
    void setAccelColor(const QString& color) { setAccelColor(StringToColor(color)); }
    TColor Color() const { return m_color; }
    void setColor(TColor color);
    void setColor(const QString& color) { setColor(StringToColor(color)); }
    TColor FontColor() const { return m_fontColor; }
    void setFontColor(TColor color);
    void setFontColor(const QString& color) { setFontColor(StringToColor(color)); }
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void setShowAccelChar(bool show);

    // The parsed caption (nullptr until a formatted label has parsed it) and where it is drawn.
    const TKeld_MultiLine* Text() const { return FText.get(); }
    QList<TKeldTextPiece> Pieces();
    // True while blinking words are hidden.
    bool BlinkingState() const { return FBlinkingState; }

    // After loading from a form resource (the form calls it): a font of 9 or 10 points becomes 8
    // points.
    Q_INVOKABLE void Loaded();
    // Emits clicked() and gives the focus to the buddy when it can take it.
    void Click();

signals:
    void clicked();
    void isFormatedChanged(bool formated);
    void shadowColorChanged(TColor color);
    void shadowSizeChanged(int size);
    void accelColorChanged(TColor color);
    void colorChanged(TColor color);
    void fontColorChanged(TColor color);
    void transparentChanged(bool transparent);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void parse();
    void reparse();
    void blink();
    void paintPlain(QPainter& painter);

    bool FIsFormated = false;
    std::unique_ptr<TKeld_MultiLine> FText;
    TColor FShadowColor = clBtnShadow;
    int FShadowSize = 1;
    int FShortcutLine = -1;
    int FShortcutColumn = -1;
    QTimer FBlinkingTimer;
    TColor FAccelColor = 255;
    bool FBlinkingState = true;
    TColor FDisableColor = TColor(-1);
    bool m_autosize = false;
    TColor m_color = clBtnFace;
    TColor m_fontColor = clWindowText;
    bool m_transparent = false;
    bool m_showAccelChar = true;
    QString m_parsedText;
};
