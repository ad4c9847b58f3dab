#pragma once
// Owners for what the Win32 adapters and programs open: kernel, find and cache handles, COM
// and OLE on a thread, COM interfaces, COM task memory and BSTRs. Each closes what it holds
// once, on destruction or when a move or reset replaces it. None can be copied: a copy would
// close the same handle twice.
#include <windows.h>
#include <objbase.h>
#include <ole2.h>
#include <oleauto.h>
#include <wininet.h>

#include <utility>

namespace orvane {

// How a kind of handle is closed and which value means "none". Handles that a failed open
// returns as NULL: process, thread, token, event, mutex.
struct KernelHandleTraits {
  using Type = HANDLE;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { CloseHandle(h); }
};

// CreateFileW reports failure as INVALID_HANDLE_VALUE, not NULL.
struct FileHandleTraits {
  using Type = HANDLE;
  static Type Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Type h) { CloseHandle(h); }
};

// FindFirstFileW's search handle: FindClose, never CloseHandle.
struct FindHandleTraits {
  using Type = HANDLE;
  static Type Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Type h) { FindClose(h); }
};

// The URL cache's enumeration handle, NULL when the first read failed.
struct UrlCacheFindTraits {
  using Type = HANDLE;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { FindCloseUrlCache(h); }
};

// WinINet's session, connection and request handles.
struct InternetHandleTraits {
  using Type = HINTERNET;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { InternetCloseHandle(h); }
};

template <class Traits>
class ScopedHandle {
 public:
  using Type = typename Traits::Type;

  ScopedHandle() = default;
  explicit ScopedHandle(Type h) : h_(h) {}
  ~ScopedHandle() { reset(); }

  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  ScopedHandle(ScopedHandle&& other) noexcept : h_(other.release()) {}
  ScopedHandle& operator=(ScopedHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  Type get() const { return h_; }
  bool valid() const { return h_ != Traits::Invalid(); }
  explicit operator bool() const { return valid(); }

  // Closes the held handle (if any) and takes `h`.
  void reset(Type h = Traits::Invalid()) {
    Type old = h_;
    h_ = h;
    if (old != Traits::Invalid()) Traits::Close(old);
  }
  // Gives the handle up without closing it; the caller owns it from here on.
  Type release() { return std::exchange(h_, Traits::Invalid()); }
  // For a call that returns the handle through an out parameter: closes the held one first.
  Type* put() {
    reset();
    return &h_;
  }

 private:
  Type h_ = Traits::Invalid();
};

// GDI objects (bitmaps, fonts, brushes, pens) made by the program: DeleteObject. Never for
// stock objects, which are not the program's to delete.
template <class T>
struct GdiObjectTraits {
  using Type = T;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { DeleteObject(h); }
};

// A memory device context from CreateCompatibleDC: DeleteDC, never ReleaseDC.
struct MemoryDcTraits {
  using Type = HDC;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { DeleteDC(h); }
};

struct IconTraits {
  using Type = HICON;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { DestroyIcon(h); }
};

// A menu loaded or created and not attached to a window.
struct MenuTraits {
  using Type = HMENU;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { DestroyMenu(h); }
};

using ScopedKernelHandle = ScopedHandle<KernelHandleTraits>;
using ScopedFileHandle = ScopedHandle<FileHandleTraits>;
using ScopedFindHandle = ScopedHandle<FindHandleTraits>;
using ScopedUrlCacheFind = ScopedHandle<UrlCacheFindTraits>;
using ScopedInternetHandle = ScopedHandle<InternetHandleTraits>;
using ScopedBitmap = ScopedHandle<GdiObjectTraits<HBITMAP>>;
using ScopedFont = ScopedHandle<GdiObjectTraits<HFONT>>;
using ScopedBrush = ScopedHandle<GdiObjectTraits<HBRUSH>>;
using ScopedPen = ScopedHandle<GdiObjectTraits<HPEN>>;
using ScopedMemoryDc = ScopedHandle<MemoryDcTraits>;
using ScopedIcon = ScopedHandle<IconTraits>;
using ScopedMenu = ScopedHandle<MenuTraits>;

// Selects an object into a device context and puts the previous one back on destruction, so
// that the object can be deleted afterwards.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~ScopedSelect() { SelectObject(dc_, old_); }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// COM for the calling thread, single-threaded apartment, for this object's lifetime. Only a
// call that succeeded (S_OK, or S_FALSE when the thread already had it) is balanced with
// CoUninitialize: a thread in the other apartment model (RPC_E_CHANGED_MODE) keeps COM as it
// was. Bound to its thread, so it neither copies nor moves.
class ScopedCom {
 public:
  ScopedCom() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ScopedCom() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ScopedCom(const ScopedCom&) = delete;
  ScopedCom& operator=(const ScopedCom&) = delete;

  HRESULT result() const { return result_; }
  bool succeeded() const { return SUCCEEDED(result_); }

 private:
  const HRESULT result_;
};

// OLE (clipboard, drag and drop) for the calling thread, balanced the same way.
class ScopedOle {
 public:
  ScopedOle() : result_(OleInitialize(nullptr)) {}
  ~ScopedOle() {
    if (SUCCEEDED(result_)) OleUninitialize();
  }
  ScopedOle(const ScopedOle&) = delete;
  ScopedOle& operator=(const ScopedOle&) = delete;

  HRESULT result() const { return result_; }

 private:
  const HRESULT result_;
};

// One reference to a COM interface, released on destruction. Move-only: the reference moves
// with it, so nothing here calls AddRef.
template <class T>
class ScopedComPtr {
 public:
  ScopedComPtr() = default;
  // Takes over a reference the caller already holds.
  explicit ScopedComPtr(T* p) : p_(p) {}
  ~ScopedComPtr() { reset(); }

  ScopedComPtr(const ScopedComPtr&) = delete;
  ScopedComPtr& operator=(const ScopedComPtr&) = delete;
  ScopedComPtr(ScopedComPtr&& other) noexcept : p_(other.release()) {}
  ScopedComPtr& operator=(ScopedComPtr&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  T* operator->() const { return p_; }
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  void reset(T* p = nullptr) {
    T* old = p_;
    p_ = p;
    if (old) old->Release();
  }
  T* release() { return std::exchange(p_, nullptr); }
  // Out parameter of a typed getter (T**), after releasing what is held.
  T** put() {
    reset();
    return &p_;
  }
  // Out parameter of CoCreateInstance and QueryInterface (void**), after releasing what is held.
  void** put_void() { return reinterpret_cast<void**>(put()); }

 private:
  T* p_ = nullptr;
};

// Memory a COM call allocated for the caller (item ID lists, strings), freed with CoTaskMemFree.
template <class T>
class ScopedCoMem {
 public:
  ScopedCoMem() = default;
  explicit ScopedCoMem(T* p) : p_(p) {}
  ~ScopedCoMem() { reset(); }

  ScopedCoMem(const ScopedCoMem&) = delete;
  ScopedCoMem& operator=(const ScopedCoMem&) = delete;
  ScopedCoMem(ScopedCoMem&& other) noexcept : p_(other.release()) {}
  ScopedCoMem& operator=(ScopedCoMem&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  void reset(T* p = nullptr) {
    T* old = p_;
    p_ = p;
    CoTaskMemFree(old);  // takes NULL
  }
  T* release() { return std::exchange(p_, nullptr); }
  T** put() {
    reset();
    return &p_;
  }

 private:
  T* p_ = nullptr;
};

// A BSTR, freed with SysFreeString.
class ScopedBstr {
 public:
  ScopedBstr() = default;
  explicit ScopedBstr(BSTR s) : s_(s) {}
  ~ScopedBstr() { reset(); }

  ScopedBstr(const ScopedBstr&) = delete;
  ScopedBstr& operator=(const ScopedBstr&) = delete;
  ScopedBstr(ScopedBstr&& other) noexcept : s_(other.release()) {}
  ScopedBstr& operator=(ScopedBstr&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  BSTR get() const { return s_; }
  explicit operator bool() const { return s_ != nullptr; }

  void reset(BSTR s = nullptr) {
    BSTR old = s_;
    s_ = s;
    SysFreeString(old);  // takes NULL
  }
  BSTR release() { return std::exchange(s_, nullptr); }

 private:
  BSTR s_ = nullptr;
};

}  // namespace orvane
