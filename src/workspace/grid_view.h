#pragma once
// What the result grid shows (ViewMode): the search results, the notebook's section list, or an
// open section. The numbers are those the settings and commands use.

namespace abonix {

enum class GridView : int { kResults = 0, kSections = 1, kSection = 2 };

}  // namespace abonix
