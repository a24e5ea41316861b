#pragma once
// Qt disables a window together with its parent widget. The secondary windows belong to the main
// window, created once, yet must stay usable while it is disabled for them.

class QWidget;

namespace abonix {

// Keeps `window` (a top-level widget) enabled whenever its parent disables it; disabling the
// window itself still works.
void StayEnabledWithOwner(QWidget* window);

}  // namespace abonix
