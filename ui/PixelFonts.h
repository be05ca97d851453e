// Fonts sized as character heights in pixels at 96 dpi, so the fixed
// layouts look the same whatever dpi the screen reports.
#pragma once

class QWidget;

// The character height at 96 dpi of a font of `points` points, rounded.
int PixelsForPoints(int points);

// Sets the font of `widget` to `points` points, expressed in pixels.
void SetFontPoints(QWidget* widget, int points);

// Turns the point sizes of a form and its children, as Designer sets them,
// into pixel sizes.
void FixFontsToPixels(QWidget* form);
