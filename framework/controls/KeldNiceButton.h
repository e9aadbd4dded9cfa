#pragma once

#include "KeldBiggerFonts.h"
#include "KeldButtonKind.h"
#include "KeldColorNames.h"

#include <QImage>
#include <QPushButton>

class QTimer;
class TKeldNiceButton;

// The one framework button that is lighted (hot) at a time; nullptr when none is.
extern TKeldNiceButton* LightedButton;

// What a paint of a framework button is drawn from, taken at the start of the paint.
struct TKeldButtonPaintState {
    bool Enabled = true;
    // Held down by the mouse or the keyboard (the toolkit's down state).
    bool Selected = false;
    bool Lighted = false;
};

// The framework's owner-drawn push button: a caption strip on the sliced button face with the
// glyph of its kind left of it. The touch and glass buttons build on it.
//
// A button is lighted while the mouse is over its active part (IsPointOverFace) or while it has
// the focus; lighting one unlights the button lighted before (LightedButton). Space and Enter
// click the focused button, and a click that did not come from the mouse shows the pressed face
// for 20 ms (ForcedDown). A click gives the button's ModalResult to the dialog it is on. A button
// with Cancel set is clicked by the Esc key of its form.
//
// The kind brings a default caption and modal result (kinds below 108) until either is set
// explicitly. Every setter stores a value that differs from the current one, emits the property's
// change signal with it and repaints when the face shows the property; the same value again
// changes nothing.
class TKeldNiceButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool LightButton READ LightButton WRITE setLightButton NOTIFY lightButtonChanged)
    Q_PROPERTY(bool CaptionVisible READ CaptionVisible WRITE setCaptionVisible NOTIFY
                   captionVisibleChanged)
    Q_PROPERTY(QImage Glyph READ Glyph WRITE setGlyph NOTIFY glyphChanged)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult NOTIFY modalResultChanged)
    Q_PROPERTY(TKeldButtonKind Kind READ Kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString text READ Caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool ForcedDown READ ForcedDown WRITE setForcedDown NOTIFY forcedDownChanged)
    Q_PROPERTY(uint Color READ Color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(uint FontColor READ FontColor WRITE setFontColor NOTIFY fontColorChanged)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel NOTIFY cancelChanged)
    Q_PROPERTY(int Tag READ Tag WRITE setTag NOTIFY tagChanged)

public:
    // A button of kind mkCustom.
    explicit TKeldNiceButton(QWidget* parent = nullptr);
    // A button of the given kind, with its default caption and modal result.
    TKeldNiceButton(QWidget* parent, TKeldButtonKind kind);
    ~TKeldNiceButton() override;

    // Stored only.
    bool LightButton() const { return FLightButton; }
    void setLightButton(bool light);
    bool CaptionVisible() const { return FCaptionV; }
    void setCaptionVisible(bool visible);
    // The button's own glyph: three frames side by side (normal, disabled, lighted).
    QImage Glyph() const { return FGlyph; }
    void setGlyph(const QImage& glyph);
    int ModalResult() const { return FModalResult; }
    void setModalResult(int result);
    TKeldButtonKind Kind() const { return FKind; }
    void setKind(TKeldButtonKind kind);
    // The caption; "&" marks the hot key. Setting it keeps the kind from replacing it.
    QString Caption() const { return QPushButton::text(); }
    void setCaption(const QString& caption);
    void setText(const QString& caption) { setCaption(caption); }
    bool ForcedDown() const { return FForcedDown; }
    void setForcedDown(bool down);
    // The colour setters also take a colour's name or number as text (StringToColor), as form
    // resources write them.
    TColor Color() const { return FColor; }
    void setColor(TColor color);
    void setColor(const QString& color) { setColor(StringToColor(color)); }
    TColor FontColor() const { return FFontColor; }
    void setFontColor(TColor color);
    void setFontColor(const QString& color) { setFontColor(StringToColor(color)); }
    bool Cancel() const { return FCancel; }
    void setCancel(bool cancel);
    // Free for the host; a few values below −9899 change how touch and glass buttons draw.
    int Tag() const { return FTag; }
    void setTag(int tag);

    // The caption without any "&".
    const QString& CaptionNoShortcut() const { return FCaptionNoShortcut; }
    // True while the button is lighted.
    bool Lighted() const { return FDrawFace; }

    // True when `pos` (widget coordinates) falls on the active part of the button.
    virtual bool IsPointOverFace(const QPoint& pos) const;
    // Paints the whole button.
    virtual void DrawButton(QPainter& painter, const TKeldButtonPaintState& state);
    // Records a click while RecorderOn is set, unless FaraAddWiz: the line names the button, the
    // action "Click" and the hint (the caption when there is no hint) without "&" and "#". A
    // click is recorded before the click's handlers run.
    virtual void AddWiz();
    // Finishes loading once the resource has been read (the form calls it, or else the first
    // polish does): with BiggerFonts an 8-point font becomes 9 points, and the colour behind the
    // button is taken from its parent. Runs once.
    Q_INVOKABLE virtual void Loaded();

    // Clicks of this button are never recorded.
    bool FaraAddWiz = false;
    // The whole client area counts as the button for mouse tests.
    bool SkipOverButton = false;

signals:
    void lightButtonChanged(bool light);
    void captionVisibleChanged(bool visible);
    void glyphChanged(const QImage& glyph);
    void modalResultChanged(int result);
    void kindChanged(TKeldButtonKind kind);
    void captionChanged(const QString& caption);
    void forcedDownChanged(bool down);
    void colorChanged(TColor color);
    void fontColorChanged(TColor color);
    void cancelChanged(bool cancel);
    void tagChanged(int tag);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The parent changed or its colour did: BackColor becomes the colour of a panel or form
    // parent, on any other parent the button's colour. The button's own Color is left as it is:
    // forms keep it in their settings.
    virtual void ParentColorChanged();
    // Something the cached faces show changed (glass buttons rebuild them).
    virtual void FaceChanged() {}

    // The colour of `parent` when it is a panel or a form (framework panels and forms through
    // their Color property, plain frames through their palette); false for any other parent.
    static bool PanelColor(const QWidget* parent, TColor& color);
    // The colour the caption of a disabled button is drawn in, worked out on first use.
    TColor DisableColor();
    // The colour the button is painted in: its own, or its panel's while its own is the default
    // button face.
    TColor ShownColor() const;

    // Lights the button, unlighting the one lighted before; unlights it.
    void LightUp();
    void Unlight();

    bool FMouseDown = false;
    bool FDrawFace = false;
    bool FForcedDown = false;
    TColor ForcedColor = 0;
    TColor BackColor = 1;
    TColor LightColor = 0;
    TColor LightColor1 = 0;
    TColor LightColor2 = 0;
    TColor LightColor3 = 0;
    TColor LightColor4 = 0;
    TColor FDisableColor = TColor(-1);

private:
    void setUp(TKeldButtonKind kind);
    void applyKindCaption(const QString& caption);
    // The glyph a nice button paints: its own when the kind is mkCustom or the caption is shown,
    // else the kind's button picture.
    QImage niceGlyph() const;
    // After a click: records it, gives the modal result, flashes the pressed face for a click that
    // did not come from the mouse, and lights the button again when it has the focus.
    void afterClick();
    void giveModalResult();
    // Lights the button when the mouse at `pos` is over its face.
    void lightFromMouse(const QPoint& pos);

    bool FLightButton = true;
    bool FCaptionV = true;
    bool MRAssigned = false;
    bool CpAssigned = false;
    bool FCancel = false;
    bool m_loaded = false;
    bool m_mouseClick = false;
    TKeldButtonKind FKind = mkCustom;
    int FModalResult = 0;
    int FTag = 0;
    TColor FColor = clBtnFace;
    TColor FFontColor = clBlack;
    QImage FGlyph;
    QString FCaptionNoShortcut;
    QTimer* FTimer = nullptr;
};
