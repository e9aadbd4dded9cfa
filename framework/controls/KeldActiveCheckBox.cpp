/*
 * Constructor that only passes the parent on to TKeldCustomCheckBox.
 */
#include "KeldActiveCheckBox.h"

TKeldActiveCheckBox::TKeldActiveCheckBox(QWidget* parent)
    : TKeldCustomCheckBox(parent) {}
