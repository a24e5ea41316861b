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

// How the directory shows an organization's telephone lines: rows under the organization's row
// whose name is the line's, after these three blanks.
inline constexpr std::string_view kLineIndent = "   ";

// The grid's rows first to last, one card each, lines ended by CR LF and folded at 75 bytes; rows
// with every cell empty give none. An organization row followed by its line rows is one card
// of an organization (KIND:org in 4.0, X-ABShowAs:COMPANY in 3.0) with a telephone for each line,
// labelled with the line's name (X-ABLabel); such a card reads back as those rows.
// The address is ADR with the apartment as its extended address and the street and house as the
// two parts of its street address; a birthday written dd.mm.yyyy becomes a date, other text stays
// text.
std::string ExportVCard(const GridRows& rows, int first, int last, VCardVersion version);

// Cards to records. A file that is not cards (no card, a card not closed, a line outside a card)
// gives only its error; a record whose text the notebook cannot hold is refused by itself.
ImportResult ImportVCard(std::string_view bytes);

}  // namespace abonix
