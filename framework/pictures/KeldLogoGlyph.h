#pragma once

#include <QImage>

// The framework's own logo, drawn by our code: a blue rounded square with a white "K". It is the
// picture of mkKeldor, which every button kind without a picture of its own falls back to.

// The logo, `logicalSize` × `logicalSize` logical pixels at `dpr`, with alpha.
QImage KeldorLogo(int logicalSize, qreal dpr);
