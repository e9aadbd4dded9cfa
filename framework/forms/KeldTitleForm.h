#pragma once

#include "KeldPaintedForm.h"

class TKeldCustomizer;
class TKeldTitleBar;
class TKeldFmtLabel;

// A framework form without the system caption: its caption is shown by a TKeldTitleBar, with an
// information label at the bar's right end. The window has a thin painted frame; when the form is
// sizeable, pressing the frame resizes the window.
class TKeldTitleForm : public TKeldPaintedForm {
    Q_OBJECT
    Q_PROPERTY(bool VisibleTitleBar READ VisibleTitleBar WRITE setVisibleTitleBar NOTIFY
                   visibleTitleBarChanged)
    Q_PROPERTY(bool VisibleLabelInfo READ VisibleLabelInfo WRITE setVisibleLabelInfo NOTIFY
                   visibleLabelInfoChanged)

public:
    // Thickness of the window frame, outside the form's border width; the outer 7 pixels are the
    // painted frame, which resizes a sizeable form.
    static constexpr int FrameWidth = 8;
    static constexpr int PaintedFrameWidth = 7;
    // Colour of the frame's outermost line; the lines inside it have the form colour.
    static constexpr TColor FrameLineColor = 0x404040;
    // The colour of controls marked to be hidden.
    static constexpr TColor HiddenMarkColor = 8158460;

    explicit TKeldTitleForm(QWidget* parent = nullptr);

    TKeldTitleBar* TitleBar() const { return m_titleBar; }
    TKeldFmtLabel* LabelInfo() const { return m_labelInfo; }
    bool VisibleTitleBar() const { return m_visibleTitleBar; }
    void setVisibleTitleBar(bool visible);
    bool VisibleLabelInfo() const { return m_visibleLabelInfo; }
    void setVisibleLabelInfo(bool visible);

    // The control-hiding mode's toggle of one control: a name not in Ascunse is added with
    // `Colour` and the mark colour is returned; a name there is removed and the colour it was
    // added with is returned.
    TColor GetHiddenColor(const QString& Name, TColor Colour);

    // Shows the application's hint in the information label; a loaded form follows every change
    // of the hint.
    void ShowHint(const QString& hint);

    // Customizers are told when the form is enabled or disabled. The form does not own them
    // unless RemoveAll is asked to free them.
    void AddCustomizer(TKeldCustomizer* C);
    void RemoveCustomizer(TKeldCustomizer* C);
    void RemoveAll(bool FreeOnRemove);
    const QList<TKeldCustomizer*>& Customizers() const { return FCustomizers; }

    // Ends a recorded wizard playing on the form. A titled form plays none; the message function
    // calls it on the form that was active when it showed an error.
    virtual void KillWizard() {}

signals:
    void visibleTitleBarChanged(bool visible);
    void visibleLabelInfoChanged(bool visible);

protected:
    // Edit forms keep room at the bar's left for their colour palette.
    virtual bool IsEditForm() const { return false; }
    // Finds the title bar and the information label, creating those the resource has not.
    void Loaded() override;
    // The form's show, then its caption on the stopwatch trace.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Qt::Edges frameEdgesAt(const QPoint& pos) const;
    // Shows or hides the title bar and the information label as the two properties say.
    void showTitleParts();
    // The information label at the top, its right edge 30 pixels (at 96 dots per inch) from the
    // form's right edge.
    void placeLabelInfo();

    TKeldTitleBar* m_titleBar = nullptr;
    TKeldFmtLabel* m_labelInfo = nullptr;
    bool m_visibleTitleBar = true;
    bool m_visibleLabelInfo = true;
    QList<TKeldCustomizer*> FCustomizers;
};
