/*
 * Builds the header editor's caption, shortening the path to the part after the program folder,
 * and picks the format code a save writes.
 */
#include "catalogue/header_edit.h"

namespace abonix {

std::string HeaderEditorCaption(const std::string& path, const std::string& program_folder) {
  // An empty program folder would prefix every path, so it counts as no folder at all.
  const bool inside = !program_folder.empty() && path.starts_with(program_folder);
  return " Заголовок файла - " + (inside ? path.substr(program_folder.size()) : path);
}

std::uint8_t FormatCodeToSave(int chosen_item, std::uint8_t code_read) {
  if (chosen_item < 0 || chosen_item > 255) return code_read;
  return static_cast<std::uint8_t>(chosen_item);
}

}  // namespace abonix
