// Fonts at the pixel sizes the forms were designed with, whatever the
// display's dots per inch, and the free faces that stand in for the
// designer's "MS Sans Serif" and "Microsoft Sans Serif".
#pragma once

class QWidget;

// Character height in pixels of a point size at 96 dpi, rounded as the
// designer rounds it (8 pt is 11 px, 55 pt is 73 px).
int PixelsForPoints(int points);

// Sets the font of `widget` to `points` points, expressed in pixels.
void SetFontPoints(QWidget* widget, int points);

// Gives `root` and every widget inside it that carries a point size, as
// Designer sets them, the same font at PixelsForPoints of that size.
void UseDesignedPixelSizes(QWidget* root);

// Maps the designed font families onto the nearest installed free face.
// Call before the first window is created.
void InstallFontSubstitutes();
