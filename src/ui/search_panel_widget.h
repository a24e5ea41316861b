#pragma once
// The search panel `Panel1` under the grid: surname, street, house, apartment and telephone boxes
// with their mode lists, organization types and key words, and the two city lists kept in step.

#include <QWidget>
#include <array>

#include "search/conditions.h"
#include "ui/mode_box.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace abonix {

class SearchPanelWidget : public QWidget {
  Q_OBJECT
 public:
  explicit SearchPanelWidget(QWidget* parent);

  // The designed height, before the screen's scaling.
  static constexpr int kDesignHeight = 127;
  // Texts the boxes are wide enough to show whole: seven letters of a key word, five of a type.
  static constexpr const char* kKeyWordSample = "стройма";
  static constexpr const char* kTypeSample = "магаз";

  // What the panel holds, as the search reads it. The options that live elsewhere (extended
  // search, the two automatic mode switches) are the caller's to fill in.
  SearchPanel Read() const;
  // Shows the modes a search used (the automatic switching included).
  void ShowModes(const std::array<int, 6>& modes);
  // Empties every text box; the mode lists keep their choice.
  void ClearTexts();
  // First item in every mode list but the second surname's, which starts on "вхождение".
  void ResetModes();
  // The seven city pairs, item 0 selected in both lists.
  void FillCityLists();
  // With the second surname box in use, the first one shares its width with it.
  void SetExtendedSearch(bool extended);

  QLineEdit* Edit(int n) const { return edits_[n - 1]; }           // Edit1 ... Edit6
  ModeBox* ModeList(int n) const { return modes_[n - 1]; }         // ComboBox1 ... ComboBox6
  QLineEdit* MaskEdit(int n) const { return mask_edits_[n - 1]; }  // MaskEdit1 ... MaskEdit8

  // Mode list handlers: choosing a mode moves the focus to its text box.
  void ComboBox1Change();
  void ComboBox2Change();
  void ComboBox3Change();
  void ComboBox4Change();
  void ComboBox5Change();
  void ComboBox6Change();
  // The city code box and the city name list select the same item.
  void FBoxPhoneCodeChange();
  void ComboBox8Change();

 Q_SIGNALS:
  // The user changed a box: typed into a text box, chose a mode or a city.
  void boxEdited();

 private:
  void BuildControls();
  void LayOut();
  int Scaled(int design_pixels) const;

  std::array<QLineEdit*, 6> edits_{};
  std::array<ModeBox*, 6> modes_{};
  std::array<QLineEdit*, 8> mask_edits_{};
  std::array<QLabel*, 5> labels_{};
  QGroupBox* type_group_ = nullptr;
  QGroupBox* words_group_ = nullptr;
  QComboBox* FBoxPhoneCode = nullptr;
  QComboBox* ComboBox8 = nullptr;
  QGridLayout* grid_ = nullptr;
  bool extended_ = true;
};

}  // namespace abonix
