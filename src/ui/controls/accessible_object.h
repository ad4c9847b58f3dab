#pragma once
// What a skinned control tells assistive technology: answers WM_GETOBJECT(OBJID_CLIENT) with
// an IAccessible whose name, role and state come from the control, and, for a list, one
// simple child per row. Location, parent and navigation come from the system's standard
// object for the window, so a reader places the control as it places any other.
#include <windows.h>

#include <oleacc.h>

#include <string>

namespace orvane {

struct AccessibleFacts {
  std::wstring name;
  long role = ROLE_SYSTEM_CLIENT;
  long state = 0;  // STATE_SYSTEM_* flags
};

// Implemented by the control. Child 0 is the control itself; 1 .. ChildCount() its rows.
class AccessibleSource {
 public:
  virtual bool AccessibleFactsOf(long child, AccessibleFacts& out) const = 0;
  virtual long AccessibleChildCount() const { return 0; }
  // The child that has the keyboard focus when the control has it; 0: the control itself.
  virtual long AccessibleFocusChild() const { return 0; }
  // A child's place in client coordinates; false: none.
  virtual bool AccessibleChildPlace(long child, RECT& client) const { return false; }

 protected:
  ~AccessibleSource() = default;
};

// The focus, visibility and availability flags any window has.
long WindowState(HWND hwnd);

// One object per control, made on the first request. The control detaches it when its window
// goes: a reader may still hold it, and from then on it answers that the object is gone.
class AccessibleObject {
 public:
  AccessibleObject() = default;
  ~AccessibleObject();
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  // The answer to WM_GETOBJECT; 0 for any object id but OBJID_CLIENT.
  LRESULT Answer(HWND hwnd, const AccessibleSource& source, WPARAM wparam, LPARAM lparam);
  void Detach();

 private:
  IAccessible* object_ = nullptr;
};

}  // namespace orvane
