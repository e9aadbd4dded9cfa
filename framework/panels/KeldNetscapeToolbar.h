#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

class QAbstractButton;

// A tool bar that folds to a thin strip. It is created aligned to the top ("Align" "alTop"), 38
// high, with its fold button at its left edge, PixelSizes[8] wide and as high as the bar. A click
// on the button folds or unfolds the bar (raising OnShowHide once) and then sends
// KM_TOOLBARTOGGLED to the main form.
//
// Folded, the bar is 15 high, the button 3 × PixelSizes[8] wide with the horizontal grip, and the
// bar's other controls are hidden; a bar aligned to the bottom ("Align" "alBottom") keeps its
// bottom edge. Unfolding gives back the height and shows the controls the fold hid.
class TKeldNetscapeToolbar : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool Hidden READ Hidden WRITE setBarHidden)

public:
    static constexpr int FoldedHeight = 15;
    static constexpr int CreatedHeight = 38;
    static constexpr int ButtonTag = -999;

    explicit TKeldNetscapeToolbar(QWidget* parent = nullptr);

    bool Hidden() const { return FHidden; }
    // Folds the bar (true) or unfolds it (false) when it is not so already. Every call raises
    // OnShowHide, also one that changes nothing.
    void setBarHidden(bool hidden);

    QAbstractButton* Button() const { return FButton; }
    // The height the bar had when it last folded.
    int FullHeight() const { return FFullHeight; }

signals:
    void OnShowHide(QObject* Sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void toggle();
    void fold();
    void unfold();
    bool alignedToBottom() const;
    void setButtonLook(const QString& hint, bool horizontalGrip);
    void placeButton(int width);

    QAbstractButton* FButton = nullptr;
    bool FHidden = false;
    int FFullHeight = 0;
    int FButtonWidth = 0;
    // The controls the fold hid, shown again when the bar unfolds.
    QList<QPointer<QWidget>> m_foldedControls;
};
