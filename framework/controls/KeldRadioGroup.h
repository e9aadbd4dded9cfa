#pragma once

#include "KeldCustomRadioGroup.h"

// The radio group forms place: TKeldCustomRadioGroup with its properties published.
class TKeldRadioGroup : public TKeldCustomRadioGroup {
    Q_OBJECT

public:
    explicit TKeldRadioGroup(QWidget* parent = nullptr);
};
