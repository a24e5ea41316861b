/*
 * Writes Phone.cfg as console commands and runs it back. SettingsText renders a SettingsSnapshot
 * as fixed lines, each ending in CR LF, and SaveSettings replaces the file under the name
 * SettingsFilePath picks. LoadSettingsLogged reads the file found in any letter case and hands it
 * to RunConfigText, which passes each line to RunCommand. Looking the name up ignoring case keeps
 * an existing file's spelling when it is written back.
 */
#include "workspace/settings_file.h"

#include "catalogue/folder.h"
#include "text/file_io.h"
#include "text/io_error.h"
#include "text/messenger.h"
#include "text/text255.h"
#include "workspace/command_shell.h"

namespace abonix {

namespace {

// Matched ignoring letter case; kNewName is used only when no such file exists.
constexpr std::string_view kLookupName = "phone.cfg";
constexpr std::string_view kNewName = "Phone.cfg";
constexpr char kCtrlZ = 26;

std::string Flag(bool value) {
  return value ? "1" : "0";
}

void AddLine(std::string& text, const std::string& line) {
  text += line;
  text += "\r\n";
}

}  // namespace

WindowBounds BoundsToSave(const WindowSettings& window) {
  // A maximised window saves its normal bounds; the maximized line records the state apart from
  // them.
  return window.State == WindowState::kMaximized ? window.NormalBounds : window.Geometry;
}

std::string SettingsText(const SettingsSnapshot& s) {
  const Settings& o = s.Options;
  const WindowSettings& w = s.Window;
  std::string text;
  // The 15 lines are written in this fixed order.
  AddLine(text, "screencenter " + Flag(o.ScreenCenter));
  std::string widths = "GridColWidths";
  for (std::int32_t width : w.GridColWidths) widths += " " + std::to_string(width);
  AddLine(text, widths);
  AddLine(text, "GridRowHeight " + std::to_string(w.GridRowHeight));
  const WindowBounds bounds = BoundsToSave(w);
  AddLine(text, "Top " + std::to_string(bounds.Top));
  AddLine(text, "Left " + std::to_string(bounds.Left));
  AddLine(text, "Height " + std::to_string(bounds.Height));
  AddLine(text, "Width " + std::to_string(bounds.Width));
  AddLine(text, "hidesearchpanel " + Flag(o.HideSearchPanel));
  AddLine(text, "DataBase " + Flag(s.DataBase[0]) + " " + Flag(s.DataBase[1]) + " " +
                    Flag(s.DataBase[2]) + " " + Flag(s.DataBase[3]));
  AddLine(text, "NoteBook " + Flag(s.NoteBook));
  AddLine(text, "maxoutitem " + std::to_string(o.MaxOutItem));
  AddLine(text, "maximized " + Flag(w.State == WindowState::kMaximized));
  AddLine(text, "extsearch " + Flag(o.ExtSearch));
  AddLine(text, "gridlinevisible " + Flag(o.GridLineVisible));
  std::string sort = "stringsort";
  for (std::uint8_t v : o.SortAsNumber) sort += " " + std::to_string(v);
  AddLine(text, sort);
  return text;
}

void RunConfigText(std::string_view bytes, CommandTarget& target, Messenger& messenger) {
  std::size_t pos = 0;
  for (;;) {
    // Ctrl-Z is 26, itself under 32, so it must be excluded to stop the text here. The LF of a CR
    // LF pair is skipped as a leading control byte.
    while (pos < bytes.size() && static_cast<std::uint8_t>(bytes[pos]) <= 32 &&
           bytes[pos] != kCtrlZ)
      ++pos;
    if (pos == bytes.size() || bytes[pos] == kCtrlZ) return;
    // An LF alone does not end the line, so "a\nb\r" runs as the single command "a\nb".
    const std::size_t end = bytes.find_first_of(std::string_view("\r\x1a", 2), pos);
    const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
    RunCommand(Text255(bytes.substr(pos, stop - pos)), target, messenger);
    pos = stop;
    // A Ctrl-Z is not stepped over, so the next pass returns on it.
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
  }
}

void LoadSettingsLogged(const std::string& folder, CommandTarget& target, Messenger& messenger) {
  messenger.Log("Загрузка настроек из Phone.cfg");
  if (const auto name = FindFileIgnoringCase(folder, kLookupName)) {
    File file = File::OpenRead(folder + *name);
    std::string bytes;
    // The file is read in 4096-byte blocks until Read gives 0.
    char block[4096];
    while (const std::size_t n = file.Read(block, sizeof block)) bytes.append(block, n);
    file.Close();
    RunConfigText(bytes, target, messenger);
  } else if (const auto other = FindEntryIgnoringCase(folder, kLookupName)) {
    // A FIFO, folder or device under the name is never read: it could block or never end.
    messenger.Log("Файл " + folder + *other + " пропущен: " + kNotRegularFileText);
  }
  messenger.Log("Настройки загружены");
}

std::string SettingsFilePath(const std::string& folder) {
  const auto name = FindFileIgnoringCase(folder, kLookupName);
  // A missing file yields folder + "Phone.cfg".
  return folder + (name ? *name : std::string(kNewName));
}

void SaveSettings(const std::string& folder, const SettingsSnapshot& settings) {
  ReplaceFileContents(SettingsFilePath(folder), SettingsText(settings));
}

bool SaveSettingsOrTell(const std::string& folder, const SettingsSnapshot& settings,
                        Messenger& messenger) {
  // Only IoError is caught; other exceptions still propagate.
  try {
    SaveSettings(folder, settings);
    return true;
  } catch (const IoError& e) {
    messenger.ShowError("Настройки не сохранены: не удалось записать файл " + e.path() + ".\r" +
                        e.text());
    return false;
  }
}

}  // namespace abonix
