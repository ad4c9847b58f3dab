/*
 * Tracks a check box's value and the picture it shows from pointer, mouse, space-key and enable
 * events. Each handler updates the flags and then recomputes look_ through Pick. Mouse and space
 * presses are tracked apart, so while one is still held the pressed picture stays after the other
 * ends. Only MouseUp inside the box and SpaceUp toggle the value.
 */
#include "ui/logic/check_box_model.h"

namespace orvane {

CheckBoxModel::CheckBoxModel(bool checked, bool enabled) : checked_(checked), enabled_(enabled) {
  look_ = Pick(enabled ? 0 : 6);
}

// The base picks the row of pictures and unchecked adds 1: base 2 with checked_ false gives 3,
// UncheckedHot.
CheckBoxLook CheckBoxModel::Pick(int base) const {
  return static_cast<CheckBoxLook>(base + (checked_ ? 0 : 1));
}

void CheckBoxModel::PointerEnter() {
  inside_ = true;
  // While the mouse is held, the pressed picture set by MouseMove stays; hot is shown only when no
  // button is down.
  if (!enabled_ || mouse_pressed_) return;
  look_ = Pick(space_pressed_ ? 4 : 2);
}

void CheckBoxModel::PointerLeave() {
  inside_ = false;
  if (!enabled_) return;
  // A held space key keeps the pressed picture after the pointer leaves.
  if (!space_pressed_) look_ = Pick(0);
}

void CheckBoxModel::MouseDown() {
  if (!enabled_) return;
  mouse_pressed_ = true;
  inside_ = true;
  look_ = Pick(4);
}

void CheckBoxModel::MouseMove(bool inside) {
  if (!enabled_ || !mouse_pressed_) return;
  inside_ = inside;
  look_ = Pick(inside ? 4 : 0);
}

bool CheckBoxModel::MouseUp(bool inside) {
  if (!enabled_ || !mouse_pressed_) return false;
  mouse_pressed_ = false;
  if (!inside) {
    // Released outside: the press is abandoned and the box keeps its value.
    look_ = Pick(space_pressed_ ? 4 : 0);
    return false;
  }
  checked_ = !checked_;
  look_ = Pick(space_pressed_ ? 4 : 0);
  return true;
}

void CheckBoxModel::SpaceDown() {
  // A second SpaceDown while the key is already held is ignored, so the press starts only once.
  if (!enabled_ || space_pressed_) return;
  space_pressed_ = true;
  if (!mouse_pressed_) look_ = Pick(4);
}

bool CheckBoxModel::SpaceUp() {
  if (!enabled_ || !space_pressed_) return false;
  space_pressed_ = false;
  checked_ = !checked_;
  look_ = Pick(0);
  return true;
}

void CheckBoxModel::OtherKeyDown() {
  // Any other key, and lost focus, abandon a space press without toggling the value.
  if (!space_pressed_) return;
  space_pressed_ = false;
  look_ = Pick(0);
}

void CheckBoxModel::FocusLost() { OtherKeyDown(); }

void CheckBoxModel::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Disabling drops both presses, so a later MouseUp or SpaceUp returns false and toggles nothing.
  if (!enabled) mouse_pressed_ = space_pressed_ = false;
  look_ = Pick(enabled ? 0 : 6);
}

void CheckBoxModel::SetCheck(bool checked) {
  checked_ = checked;
  // The hot picture comes back only when no press is held, so a value set from outside during a
  // press still shows as pressed.
  if (!enabled_) look_ = Pick(6);
  else if (mouse_pressed_ || space_pressed_) look_ = Pick(4);
  else if (inside_) look_ = Pick(2);
  else look_ = Pick(0);
}

}  // namespace orvane
