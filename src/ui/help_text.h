#pragma once
// The text of the help page, in a small line markup that the page lays out:
//   "# "   the title line          "## "  a section heading (the jump labels point at these)
//   "| "   a row of a table, its cells separated by "|" (blanks around a cell do not count)
//   "- "   an item of a list       ""     a gap
// Any other line is a paragraph. What follows a marker is shown as it stands, blanks included.

namespace abonix {

extern const char* const kHelpText;

}  // namespace abonix
