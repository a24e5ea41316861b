#pragma once
// Phone.cfg: the settings as a script of console commands, run line by line at start-up and
// written anew whenever the main window closes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/database_kind.h"   // DatabaseToggles
#include "search/result_sink.h"        // kGridColumns
#include "workspace/command_target.h"  // WindowBounds
#include "workspace/settings.h"

namespace abonix {

class Messenger;

enum class WindowState { kNormal, kMinimized, kMaximized };

// The result grid's column widths and row height in pixels as designed, at 96 pixels per inch.
using ColumnWidths = std::array<std::int32_t, kGridColumns>;
constexpr ColumnWidths kDesignedGridColWidths = {29, 216, 175, 55, 61, 71, 85, 68};
constexpr std::int32_t kDesignedGridRowHeight = 16;

// What the main window owns that Phone.cfg records, as the window reports it when it closes. The
// initial values are the designed ones; the geometry has no designed value.
struct WindowSettings {
  ColumnWidths GridColWidths = kDesignedGridColWidths;
  std::int32_t GridRowHeight = kDesignedGridRowHeight;
  WindowState State = WindowState::kNormal;
  WindowBounds Geometry;      // the window's present top, left, height and width
  WindowBounds NormalBounds;  // kept by the sizing rule while the state was normal
  friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

// Everything Phone.cfg records: the settings, the window's part, the database toggles and the
// notebook flag, taken together when the main window closes.
struct SettingsSnapshot {
  Settings Options;
  WindowSettings Window;
  // FormatEnabled by toggle (DatabaseTogglesOf): the catalogue has their defaults.
  DatabaseToggles DataBase{};
  bool NoteBook = false;  // ViewMode is not the result table
  friend bool operator==(const SettingsSnapshot&, const SettingsSnapshot&) = default;
};

// The geometry written: the present one unless the window is maximised, which keeps the one it
// had before.
WindowBounds BoundsToSave(const WindowSettings& window);

// The file's 15 lines, each ended by CR LF.
std::string SettingsText(const SettingsSnapshot& settings);

// Runs a configuration text: every line through RunCommand. Control characters and blanks before
// a line are skipped (so empty lines are too), a CR ends a line, an LF alone does not, and a
// Ctrl-Z ends the text.
void RunConfigText(std::string_view bytes, CommandTarget& target, Messenger& messenger);

// Start-up: logs the loading, runs the folder's phone.cfg (any letter case; a missing or empty
// file runs nothing), logs its end. I/O errors raise IoError.
void LoadSettingsLogged(const std::string& folder, CommandTarget& target, Messenger& messenger);

// The name written: the folder's existing phone.cfg in whatever letter case, else "Phone.cfg".
std::string SettingsFilePath(const std::string& folder);

// Writes the settings so that the old file is only ever replaced whole (ReplaceFileContents).
// IoError carries the system's text.
void SaveSettings(const std::string& folder, const SettingsSnapshot& settings);

// SaveSettings for the closing window: a failure is told to the user, who is never kept from
// closing; false when the settings were not saved.
bool SaveSettingsOrTell(const std::string& folder, const SettingsSnapshot& settings,
                        Messenger& messenger);

}  // namespace abonix
