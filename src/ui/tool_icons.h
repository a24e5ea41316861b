#pragma once
// Pictures of the tool bar and the application icon. They are drawn as vector shapes whenever a
// size is asked for, so they stay sharp at every size and screen scale, and need no icon theme.

#include <QIcon>
#include <QRectF>

class QPainter;

namespace abonix {

enum class ToolPicture {
  kNotebook,  // SpeedButton1: notebooks searched
  kNotebookOff,
  kHomePhones,  // SpeedButton3: home telephones searched
  kHomePhonesOff,
  kPagers,  // SpeedButton2: pagers searched
  kPagersOff,
  kOrganizations,  // SpeedButton4: organizations searched
  kOrganizationsOff,
  kNotebookSwitch,  // SpeedButton12: directory <-> notebook
  kSearch,          // Button1
  kNewSearch,       // Button3: clear the search panel
  kCopy,            // SpeedButton16
  kDelete,          // SpeedButton15
  kAdd,             // SpeedButton11
  kExit,            // Button2
  kPaste,           // SpeedButton17
  kBackToSections,  // SpeedButton14
  kSaveSection,     // SpeedButton5
  kOpenHeader,      // SpeedButton13: database header editor
};
inline constexpr int kToolPictureCount = 19;

// The pictures take the application palette's window colour as their ground: drawn after a
// palette change, they keep their outlines on it.
QIcon ToolIcon(ToolPicture picture);
// Whether a ground is dark enough to want light outlines.
bool IsDarkGround(const QColor& ground);

// The program's own icon: a telephone directory. data/icons/abonix.svg is the same drawing.
QIcon AppIcon();

// Draws the application picture into a square, for the splash window and the about page.
void PaintAppPicture(QPainter& painter, const QRectF& square);

}  // namespace abonix
