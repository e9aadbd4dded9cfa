/*
 * Gives TKeldRadioGroup its constructor, which only passes the parent on to TKeldCustomRadioGroup.
 */
#include "KeldRadioGroup.h"

TKeldRadioGroup::TKeldRadioGroup(QWidget* parent)
    : TKeldCustomRadioGroup(parent) {}
