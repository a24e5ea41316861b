/*
 * Maps each option box to the Settings field it shows. The four plain boxes map to their bool
 * through Flag, and every other box maps to an entry of SortAsNumber.
 */
#include "workspace/settings.h"

namespace abonix {

namespace {

bool* Flag(Settings& s, OptionBox box) {
  switch (box) {
    case OptionBox::kExtendedSearch:
      return &s.ExtSearch;
    case OptionBox::kScreenCenter:
      return &s.ScreenCenter;
    case OptionBox::kGridLines:
      return &s.GridLineVisible;
    case OptionBox::kHideSearchPanel:
      return &s.HideSearchPanel;
    default:
      return nullptr;  // a sort box
  }
}

// Sort boxes count on from kSortColumn1, which gives column 1, so kSortColumn1 + 2 gives index 3.
std::size_t SortColumnOf(OptionBox box) {
  return static_cast<std::size_t>(static_cast<int>(box) -
                                  static_cast<int>(OptionBox::kSortColumn1) + 1);
}

}  // namespace

bool OptionTicked(const Settings& settings, OptionBox box) {
  // The const_cast only lets this read share Flag; the pointer is never written through.
  if (const bool* flag = Flag(const_cast<Settings&>(settings), box)) return *flag;
  return settings.SortAsNumber[SortColumnOf(box)] != 0;
}

void SetOptionTicked(Settings& settings, OptionBox box, bool ticked) {
  if (bool* flag = Flag(settings, box))
    *flag = ticked;
  else
    settings.SortAsNumber[SortColumnOf(box)] = ticked ? 1 : 0;
}

}  // namespace abonix
