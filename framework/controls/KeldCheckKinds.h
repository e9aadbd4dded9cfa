#pragma once

// Which side of a check box or radio button its caption is on: taRightJustify (the default) puts
// the box at the left and the caption after it, taLeftJustify the box at the right edge.
enum TLeftRight { taLeftJustify, taRightJustify };

// The three states of a check box.
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
