#pragma once
// Phone.cfg: the settings as a script of console commands, run line by line at start-up and
// written anew whenever the main window closes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "search/result_sink.h"  // kGridColumns, the defaults
#include "workspace/command_target.h"

namespace abonix {

class Messenger;

enum class WindowState { kNormal, kMinimized, kMaximized };

// What Phone.cfg records, as the main window fills it when it closes. The initial values are the
// designed settings at 96 pixels per inch; the geometry has no designed value.
struct SettingsSnapshot {
  bool ScreenCenter = true;  // CheckBox5
  std::array<std::int32_t, kGridColumns> GridColWidths = {29, 216, 175, 55, 61, 71, 85, 68};
  std::int32_t GridRowHeight = 16;
  WindowState State = WindowState::kNormal;
  WindowBounds Geometry;         // the window's present top, left, height and width
  WindowBounds NormalBounds;     // kept by the sizing rule while the state was normal
  bool HideSearchPanel = false;  // CheckBox16
  // FormatEnabled of notebooks (1), home telephones (2), pagers (4), organizations (3).
  std::array<bool, 4> DataBase = {true, true, true, true};
  bool NoteBook = false;  // ViewMode is not the result table
  std::int32_t MaxOutItem = kDefaultMaxOutItem;
  bool ExtSearch = true;        // CheckBox3
  bool GridLineVisible = true;  // CheckBox6
  std::array<std::uint8_t, kGridColumns> SortAsNumber = DefaultSortAsNumber<std::uint8_t>();
  friend bool operator==(const SettingsSnapshot&, const SettingsSnapshot&) = default;
};

// The geometry written: the present one unless the window is maximised, which keeps the one it
// had before.
WindowBounds BoundsToSave(const SettingsSnapshot& settings);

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
