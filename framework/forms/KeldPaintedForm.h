#pragma once

#include "KeldForms.h"

// A framework form that paints its own background: the form colour, or with MustPaint an 8 x 8
// checker pattern of the form colour and a lighter shade of it.
class TKeldPaintedForm : public TKeldForm {
    Q_OBJECT
    Q_PROPERTY(bool MustPaint READ MustPaint WRITE setMustPaint NOTIFY mustPaintChanged)

public:
    explicit TKeldPaintedForm(QWidget* parent = nullptr);

    bool MustPaint() const { return m_mustPaint; }
    void setMustPaint(bool paint);

signals:
    void mustPaintChanged(bool paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_mustPaint = false;
};
