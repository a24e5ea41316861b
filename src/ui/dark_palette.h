#pragma once
// A dark look on request (abonix --dark): the Fusion style with a dark palette, for desktops whose
// platform theme gives Qt none and for checking that every picture reads on a dark ground.

class QApplication;

namespace abonix {

void UseDarkPalette(QApplication& app);

}  // namespace abonix
