#pragma once

// Touch-screen mode, process-wide: off at start-up; a host switches it on for touch screens. In
// touch mode windows are not dragged by their panels.
extern bool TouchMode;
