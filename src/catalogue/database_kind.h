#pragma once
// The four database toggles and the formats each one switches: one rule for the program's
// buttons, the "DataBase" command of Phone.cfg and abonix-find's --no-... options.

#include <array>
#include <cstdint>

namespace abonix {

class TPhoneData;

// The toggles, in the order the "DataBase" command and Phone.cfg give them.
enum class DatabaseKind : int {
  kNotebooks,      // formats 1 and 5, SpeedButton1Click
  kHomePhones,     // formats 2 and 6, SpeedButton3Click
  kPagers,         // format 4, SpeedButton2Click
  kOrganizations,  // format 3, SpeedButton4Click
};
constexpr int kDatabaseKinds = 4;
constexpr std::array<DatabaseKind, kDatabaseKinds> kAllDatabaseKinds = {
    DatabaseKind::kNotebooks, DatabaseKind::kHomePhones, DatabaseKind::kPagers,
    DatabaseKind::kOrganizations};

// Whether each toggle is on, in DatabaseKind order.
using DatabaseToggles = std::array<bool, kDatabaseKinds>;

// The formats a toggle switches: the first, and a partner that follows it (0: none).
struct ToggleFormats {
  std::uint8_t format;
  std::uint8_t partner;
};
ToggleFormats FormatsOf(DatabaseKind kind);

// A toggle is on when its first format is searched (FormatEnabled).
bool DatabaseEnabled(const TPhoneData& data, DatabaseKind kind);
// Switches the toggle's formats, the partner's with the first.
void SetDatabaseEnabled(TPhoneData& data, DatabaseKind kind, bool enabled);
DatabaseToggles DatabaseTogglesOf(const TPhoneData& data);

}  // namespace abonix
