#pragma once
// What a skinned check box shows and when it toggles, apart from any window: the control
// feeds it pointer, key and enable events and draws the state it answers with.
#include <cstdint>

namespace orvane {

// Index of the state picture in the check strip, left to right.
enum class CheckBoxLook : std::uint8_t {
  Checked = 0,
  Unchecked = 1,
  CheckedHot = 2,
  UncheckedHot = 3,
  CheckedPressed = 4,
  UncheckedPressed = 5,
  CheckedDisabled = 6,
  UncheckedDisabled = 7,
};

class CheckBoxModel {
 public:
  explicit CheckBoxModel(bool checked = false, bool enabled = true);

  CheckBoxLook look() const { return look_; }
  bool checked() const { return checked_; }
  bool enabled() const { return enabled_; }

  // Each returns true when the check flag toggled: the control then tells its parent.
  void PointerEnter();
  void PointerLeave();
  void MouseDown();  // also a double click
  void MouseMove(bool inside);
  bool MouseUp(bool inside);
  void SpaceDown();
  bool SpaceUp();
  void OtherKeyDown();
  void FocusLost();
  void SetEnabled(bool enabled);
  void SetCheck(bool checked);

 private:
  CheckBoxLook Pick(int base) const;  // base 0 plain, 2 hot, 4 pressed, 6 disabled

  bool checked_;
  bool enabled_;
  bool mouse_pressed_ = false;
  bool space_pressed_ = false;
  bool inside_ = false;
  CheckBoxLook look_;
};

}  // namespace orvane
