/*
 * Maps each database toggle to the format codes it switches, and reads or writes those formats'
 * FormatEnabled flags in TPhoneData; a toggle reads as on from its first format alone, but setting
 * it changes the partner too.
 */
#include "catalogue/database_kind.h"

#include "catalogue/database_header.h"
#include "catalogue/phone_data.h"

namespace abonix {

ToggleFormats FormatsOf(DatabaseKind kind) {
  switch (kind) {
    case DatabaseKind::kNotebooks:
      return {kFormatNotebook, kFormatNotebookPacked};
    case DatabaseKind::kHomePhones:
      return {kFormatApartments, kFormatApartmentsWin};
    case DatabaseKind::kPagers:
      return {kFormatPagers, 0};
    case DatabaseKind::kOrganizations:
      return {kFormatOrganizations, 0};
  }
  // Reached only for a value outside the four kinds; it falls back to the notebook formats.
  return {kFormatNotebook, kFormatNotebookPacked};
}

bool DatabaseEnabled(const TPhoneData& data, DatabaseKind kind) {
  return data.FormatEnabled[FormatsOf(kind).format];
}

void SetDatabaseEnabled(TPhoneData& data, DatabaseKind kind, bool enabled) {
  const ToggleFormats f = FormatsOf(kind);
  data.FormatEnabled[f.format] = enabled;
  if (f.partner) data.FormatEnabled[f.partner] = enabled;
}

DatabaseToggles DatabaseTogglesOf(const TPhoneData& data) {
  DatabaseToggles toggles{};
  for (int k = 0; k < kDatabaseKinds; ++k)
    toggles[static_cast<std::size_t>(k)] = DatabaseEnabled(data, kAllDatabaseKinds[k]);
  return toggles;
}

}  // namespace abonix
