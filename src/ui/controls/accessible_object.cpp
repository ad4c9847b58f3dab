/*
 * Answers screen readers for a custom control through IAccessible. AccessibleObject::Answer
 * handles the request for the client object, creating one ControlAccessible on first use and
 * handing it out through LresultFromObject. That object asks the control's AccessibleSource for
 * the row count, each row's name, role, state and place, and the focused row. For the control
 * itself, parent, location and navigation come from the system's standard object. Rows have ids 1
 * to the count and 0 is the control; Detach cuts the object from its source, after which clients
 * still holding it get RPC_E_DISCONNECTED.
 */
#include "ui/controls/accessible_object.h"

#include <cstddef>

namespace orvane {
namespace {

// Child ids arrive as VT_I4 variants; any other type is not a valid id.
bool IsChild(const VARIANT& child) { return child.vt == VT_I4; }

// The system's own object gives what every window has (location, parent, navigation); the
// control's answers replace its name, role and state and add the rows.
class ControlAccessible final : public IAccessible {
 public:
  // If the standard object cannot be created, standard_ stays null, and the methods that use it
  // answer S_FALSE or fall through to their own answers.
  ControlAccessible(HWND hwnd, const AccessibleSource* source) : hwnd_(hwnd), source_(source) {
    CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard_));
  }
  // After this, source_ is null and every method that reads the control checks it first. The
  // standard object is released here, while clients may still hold this one.
  void Detach() {
    source_ = nullptr;
    if (standard_) standard_->Release();
    standard_ = nullptr;
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    // IAccessible derives from IDispatch, which derives from IUnknown, so the one pointer answers
    // all three.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  // Reaching zero detaches and deletes; the destructor is private, so this is the only place the
  // object is freed.
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) {
      Detach();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IDispatch: readers call IAccessible directly; no type information is offered.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!source_) return RPC_E_DISCONNECTED;
    return standard_ ? standard_->get_accParent(parent) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    if (!source_) return RPC_E_DISCONNECTED;
    *count = source_->AccessibleChildCount();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!source_) return RPC_E_DISCONNECTED;
    // Rows are simple elements, answered through their ids.
    return Valid(child) ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    AccessibleFacts facts;
    const HRESULT hr = Facts(child, facts);
    if (hr != S_OK) return hr;
    // An empty name is answered as S_FALSE with a null string instead of an empty one.
    if (facts.name.empty()) return S_FALSE;
    *name = SysAllocStringLen(facts.name.data(), static_cast<UINT>(facts.name.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override { return NoText(value); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* text) override { return NoText(text); }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    VariantInit(role);
    AccessibleFacts facts;
    const HRESULT hr = Facts(child, facts);
    if (hr != S_OK) return hr;
    role->vt = VT_I4;
    role->lVal = facts.role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    VariantInit(state);
    AccessibleFacts facts;
    const HRESULT hr = Facts(child, facts);
    if (hr != S_OK) return hr;
    state->vt = VT_I4;
    state->lVal = facts.state;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* text) override { return NoText(text); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* text) override { return NoText(text); }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!source_) return RPC_E_DISCONNECTED;
    // A focus is reported only while this window has keyboard focus; the source may then give
    // CHILDID_SELF for the control itself.
    if (GetFocus() != hwnd_) return S_FALSE;
    focus->vt = VT_I4;
    focus->lVal = source_->AccessibleFocusChild();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    if (!source_) return RPC_E_DISCONNECTED;
    // The focused row also counts as the selection; with no row focused, S_FALSE is returned.
    const long current = source_->AccessibleFocusChild();
    if (current == CHILDID_SELF) return S_FALSE;
    selection->vt = VT_I4;
    selection->lVal = current;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* text) override { return NoText(text); }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT child) override {
    if (!x || !y || !w || !h) return E_POINTER;
    *x = *y = *w = *h = 0;
    if (!source_) return RPC_E_DISCONNECTED;
    if (!Valid(child)) return E_INVALIDARG;
    // The control's own rectangle comes from the standard object; rows come from the source in
    // client coordinates.
    if (child.lVal == CHILDID_SELF) return standard_ ? standard_->accLocation(x, y, w, h, child) : S_FALSE;
    RECT place;
    if (!source_->AccessibleChildPlace(child.lVal, place)) return S_FALSE;
    // A RECT is two POINTs, so mapping two points turns both corners into screen coordinates. For
    // example, a row at (0,40)-(300,60) in a client placed at (100,200) on screen gives x 100, y
    // 240, w 300, h 20.
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&place), 2);
    *x = place.left;
    *y = place.top;
    *w = place.right - place.left;
    *h = place.bottom - place.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    if (!source_) return RPC_E_DISCONNECTED;
    if (!Valid(start)) return E_INVALIDARG;
    // Navigation is offered only from the control itself; rows have no neighbours.
    if (start.lVal == CHILDID_SELF && standard_) return standard_->accNavigate(direction, start, end);
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    VariantInit(hit);
    if (!source_) return RPC_E_DISCONNECTED;
    POINT pt{x, y};
    // The point arrives in screen coordinates and is compared in client coordinates.
    ScreenToClient(hwnd_, &pt);
    RECT rc;
    GetClientRect(hwnd_, &rc);
    if (!PtInRect(&rc, pt)) return S_FALSE;
    hit->vt = VT_I4;
    // A point inside the client area that lies on no row is answered as the control itself.
    hit->lVal = CHILDID_SELF;
    // Only the rows in view are looked at: a list may hold a hundred thousand.
    const long count = source_->AccessibleChildCount();
    for (long c = 1; c <= count; ++c) {
      RECT place;
      if (!source_->AccessibleChildPlace(c, place)) break;
      // The walk stops at the first row the source cannot place or whose top lies below the client
      // area, so rows after the visible ones are never asked for.
      if (place.top > rc.bottom) break;
      if (PtInRect(&place, pt)) {
        hit->lVal = c;
        break;
      }
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~ControlAccessible() = default;

  // Accepts ids 0 through the count. It reads source_, so callers check for a detached object
  // first.
  bool Valid(const VARIANT& child) const {
    return IsChild(child) && child.lVal >= 0 && child.lVal <= source_->AccessibleChildCount();
  }
  HRESULT Facts(const VARIANT& child, AccessibleFacts& facts) const {
    if (!source_) return RPC_E_DISCONNECTED;
    if (!Valid(child)) return E_INVALIDARG;
    // A row the source cannot describe is answered as an invalid argument.
    return source_->AccessibleFactsOf(child.lVal, facts) ? S_OK : E_INVALIDARG;
  }
  // Answers every text the control does not offer: value, description, help, shortcut and default
  // action.
  static HRESULT NoText(BSTR* text) {
    if (!text) return E_POINTER;
    *text = nullptr;
    return DISP_E_MEMBERNOTFOUND;
  }

  // The reference from construction belongs to AccessibleObject and is released by its Detach.
  LONG refs_ = 1;
  HWND hwnd_;
  const AccessibleSource* source_;
  IAccessible* standard_ = nullptr;
};

}  // namespace

// Builds state bits from the window's visibility, enabled flag, tab-stop style and keyboard focus.
// For example, a visible, enabled tab-stop window without focus gives only STATE_SYSTEM_FOCUSABLE.
long WindowState(HWND hwnd) {
  long state = 0;
  if (!IsWindowVisible(hwnd)) state |= STATE_SYSTEM_INVISIBLE;
  if (!IsWindowEnabled(hwnd)) state |= STATE_SYSTEM_UNAVAILABLE;
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) state |= STATE_SYSTEM_FOCUSABLE;
  if (GetFocus() == hwnd) state |= STATE_SYSTEM_FOCUSED;
  return state;
}

AccessibleObject::~AccessibleObject() { Detach(); }

LRESULT AccessibleObject::Answer(HWND hwnd, const AccessibleSource& source, WPARAM wparam, LPARAM lparam) {
  // OBJID_CLIENT is negative, so lparam is compared as a 32-bit LONG; for any other object id, 0
  // is returned.
  if (static_cast<LONG>(lparam) != OBJID_CLIENT) return 0;
  // Created once; later requests hand out the same object, bound to the source given the first
  // time.
  if (!object_) object_ = new ControlAccessible(hwnd, &source);
  return LresultFromObject(IID_IAccessible, wparam, object_);
}

void AccessibleObject::Detach() {
  if (!object_) return;
  // The object is cut from the source first, so clients still holding it get RPC_E_DISCONNECTED.
  // Then the reference from construction is dropped, and the object is freed when the last client
  // releases it.
  static_cast<ControlAccessible*>(object_)->Detach();
  object_->Release();
  object_ = nullptr;
}

}  // namespace orvane
