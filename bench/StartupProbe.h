#pragma once

class QWidget;

// For start-up measurements: when KEP_STARTUP_PROBE is set, the first paint of `window` prints
// "shown <steady clock nanoseconds> <widget count>" to standard output and quits the program.
// Without the variable it does nothing.
void WatchFirstPaint(QWidget* window);
