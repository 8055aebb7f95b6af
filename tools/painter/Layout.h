// Where things sit in the globe picture, in picture pixels from its top-left corner.
#pragma once

namespace layout {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

constexpr double kCentreX = 960.0;
constexpr double kCentreY = 443.0;
constexpr double kWindowRadius = 291.0;  // the translucent window the video shows through
constexpr double kGlobeRadius = 355.0;   // outer edge of the glass rim
constexpr double kWindowSoftness = 3.0;  // half width of the window's soft border

// Translucent glass colour of the window (not premultiplied) and its opacity.
constexpr double kWindowTint[3] = {198.0 / 255.0, 214.0 / 255.0, 235.0 / 255.0};  // r, g, b
constexpr double kWindowAlpha = 76.0 / 255.0;

constexpr double kSnowLine = 652.0;  // lowest point of the hills' crest

constexpr double kPedestalTop = 755.0;
constexpr double kPedestalBottom = 1000.0;
constexpr double kPedestalTopHalfWidth = 220.0;
constexpr double kPedestalBaseHalfWidth = 275.0;

// Area of the picture under which the warped video is drawn.
constexpr double kInputLeft = 432.0;
constexpr double kInputRight = 1488.0;
constexpr double kInputTop = 94.5;
constexpr double kInputBottom = 688.5;

}  // namespace layout
