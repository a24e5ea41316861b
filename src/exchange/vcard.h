#pragma once
// vCard: written as version 3.0 or 4.0, one card per grid row (name, telephone, address of
// street, house and apartment, birthday, note); read in versions 2.1 (quoted-printable and
// CHARSET), 3.0 and 4.0, a card with several telephones giving a record for each.

#include <string>
#include <string_view>

#include "exchange/records.h"
#include "search/grid_rows.h"

namespace abonix {

enum class VCardVersion { k30, k40 };

// The grid's rows first to last, one card each, lines ended by CR LF and folded at 75 bytes.
// The address is ADR with the apartment as its extended address and the street and house as the
// two parts of its street address; a birthday written dd.mm.yyyy becomes a date, other text stays
// text.
std::string ExportVCard(const GridRows& rows, int first, int last, VCardVersion version);

// Cards to records. A file that is not cards (no card, a card not closed, a line outside a card)
// gives only its error; a record whose text the notebook cannot hold is refused by itself.
ImportResult ImportVCard(std::string_view bytes);

}  // namespace abonix
