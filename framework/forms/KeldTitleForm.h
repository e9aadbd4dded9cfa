#pragma once

#include "KeldPaintedForm.h"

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
    // Thickness of the window frame, outside the form's border width.
    static constexpr int FrameWidth = 8;

    explicit TKeldTitleForm(QWidget* parent = nullptr);

    TKeldTitleBar* TitleBar() const { return m_titleBar; }
    TKeldFmtLabel* LabelInfo() const { return m_labelInfo; }
    bool VisibleTitleBar() const { return m_visibleTitleBar; }
    void setVisibleTitleBar(bool visible);
    bool VisibleLabelInfo() const { return m_visibleLabelInfo; }
    void setVisibleLabelInfo(bool visible);

signals:
    void visibleTitleBarChanged(bool visible);
    void visibleLabelInfoChanged(bool visible);

protected:
    // Edit forms keep room at the bar's left for their colour palette.
    virtual bool IsEditForm() const { return false; }
    void Loaded() override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Qt::Edges frameEdgesAt(const QPoint& pos) const;
    // Shows or hides the title bar and the information label as the two properties say.
    void showTitleParts();

    TKeldTitleBar* m_titleBar = nullptr;
    TKeldFmtLabel* m_labelInfo = nullptr;
    bool m_visibleTitleBar = true;
    bool m_visibleLabelInfo = true;
};
