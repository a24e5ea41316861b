#pragma once
// What the program loads at start-up and every command works on: the folder, the catalogue of
// databases, the street table and the one block buffer. The program entry owns one instance.

#include <string>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "text/block_buffer.h"

namespace abonix {

struct ProgramData {
  std::string ProgramFolder;  // ends in "/"
  TPhoneData PhoneData;
  TStreetTable StreetTable;
  BlockBuffer Buffer;
};

}  // namespace abonix
