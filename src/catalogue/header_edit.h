#pragma once
// What the header editor decides without a window: its caption and the format code it saves.

#include <cstdint>
#include <string>

namespace abonix {

// " Заголовок файла - " and the file: only the part after the program folder when the path lies
// inside it (an exact comparison of the leading bytes), else the whole path. UTF-8.
std::string HeaderEditorCaption(const std::string& path, const std::string& program_folder);

// The format code a save writes: the chosen item's code, or, with no item chosen (a header whose
// code has no name), the code the header already had, so the file stays what it was.
std::uint8_t FormatCodeToSave(int chosen_item, std::uint8_t code_read);

}  // namespace abonix
