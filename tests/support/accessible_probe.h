#pragma once
// What a screen reader learns of a window through oleacc: name, role and state of the window's
// client object or of one of its children.
#include <windows.h>

#include <oleacc.h>

#include <string>

namespace orvane_test {

struct AccessibleProbe {
  bool found = false;
  std::wstring name;
  long role = 0;
  long state = 0;
  long children = 0;
  long focus = -1;  // the focused child id (0: the object itself); -1: none
};

// Asks `hwnd` for its client object as a reader does (AccessibleObjectFromWindow), then reads
// child `child` (0: the object itself).
inline AccessibleProbe ProbeAccessible(HWND hwnd, long child = CHILDID_SELF) {
  AccessibleProbe probe;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object))) ||
      !object)
    return probe;
  probe.found = true;
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  BSTR name = nullptr;
  if (object->get_accName(id, &name) == S_OK && name) probe.name = name;
  SysFreeString(name);
  VARIANT v;
  VariantInit(&v);
  if (object->get_accRole(id, &v) == S_OK && v.vt == VT_I4) probe.role = v.lVal;
  VariantClear(&v);
  if (object->get_accState(id, &v) == S_OK && v.vt == VT_I4) probe.state = v.lVal;
  VariantClear(&v);
  object->get_accChildCount(&probe.children);
  if (object->get_accFocus(&v) == S_OK && v.vt == VT_I4) probe.focus = v.lVal;
  VariantClear(&v);
  object->Release();
  return probe;
}

}  // namespace orvane_test
