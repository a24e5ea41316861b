#pragma once
// Placing windows the way the program's windows are placed.

class QWidget;

namespace abonix {

// Moves a top-level window so that its frame is centred on the screen it belongs to (the primary
// screen when it has none yet).
void CentreOnScreen(QWidget& window);

// design_pixels, designed at 96 dots per inch, on the screen widget shows on.
int ScaledToScreen(const QWidget& widget, int design_pixels);

}  // namespace abonix
