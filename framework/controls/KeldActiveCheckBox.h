#pragma once

#include "KeldCustomCheckBox.h"

// The check box forms place: TKeldCustomCheckBox with its properties published.
class TKeldActiveCheckBox : public TKeldCustomCheckBox {
    Q_OBJECT

public:
    explicit TKeldActiveCheckBox(QWidget* parent = nullptr);
};
