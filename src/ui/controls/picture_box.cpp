/*
 * Loads a picture file, or takes bitmaps the program drew, as a list of frames, composes them on a
 * memory surface and copies that surface to the window in WM_PAINT. Load and SetFrames each stop
 * any running animation and clear the old frames before filling frames_. Draw then builds the
 * surface and either draws the single frame once or starts a thread running Animate. That thread
 * and the paint handler share the surface DC under surface_lock_. Stop sets stop_ and the
 * manual-reset event, then joins the thread; the destructor, WM_DESTROY and every reload call it.
 */
#include "ui/controls/picture_box.h"

#include <olectl.h>

#include "ui/logic/gif_frames.h"

namespace orvane {
namespace {

constexpr wchar_t kClass[] = L"OrvanePicture";

// Every failure returns an empty vector: the file does not open, its size is zero or over the
// bound, or the read comes up short. Callers take empty to mean no picture.
std::vector<std::uint8_t> ReadWholeFile(const std::wstring& path) {
  std::vector<std::uint8_t> bytes;
  ScopedFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return bytes;
  LARGE_INTEGER size{};
  // Pictures are small; a file over 16 MB is not one of ours.
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > (16 << 20)) return bytes;
  // The 16 MB bound keeps the size within a DWORD for the single ReadFile call.
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD got = 0;
  if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size())
    bytes.clear();
  return bytes;
}

// Decodes a picture with the platform's decoder and renders it into a bitmap of its size.
ScopedBitmap Decode(const std::uint8_t* data, std::size_t size, int* width, int* height) {
  // CreateStreamOnHGlobal wraps an HGLOBAL, so the bytes are copied into movable global memory.
  // With TRUE the stream frees that memory when released, so GlobalFree is needed only when the
  // stream is not created.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return {};
  void* p = GlobalLock(memory);
  memcpy(p, data, size);
  GlobalUnlock(memory);
  ScopedComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.put()))) {
    GlobalFree(memory);
    return {};
  }
  ScopedComPtr<IPicture> picture;
  if (FAILED(OleLoadPicture(stream.get(), static_cast<LONG>(size), FALSE, IID_IPicture, picture.put_void())))
    return {};
  OLE_XSIZE_HIMETRIC hx = 0;
  OLE_YSIZE_HIMETRIC hy = 0;
  picture->get_Width(&hx);
  picture->get_Height(&hy);
  HDC screen = GetDC(nullptr);
  // HIMETRIC to pixels at the screen's dots per inch.
  *width = MulDiv(hx, GetDeviceCaps(screen, LOGPIXELSX), 2540);
  *height = MulDiv(hy, GetDeviceCaps(screen, LOGPIXELSY), 2540);
  ScopedBitmap bitmap(CreateCompatibleBitmap(screen, *width, *height));
  ScopedMemoryDc dc(CreateCompatibleDC(screen));
  ReleaseDC(nullptr, screen);
  if (!bitmap || !dc || *width <= 0 || *height <= 0) return {};
  ScopedSelect sel(dc.get(), bitmap.get());
  RECT all{0, 0, *width, *height};
  // The white fill shows through any part of the picture that Render leaves undrawn.
  FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The source starts at hy with a height of -hy because HIMETRIC y runs upward; this keeps the
  // picture upright in the bitmap.
  picture->Render(dc.get(), 0, 0, *width, *height, 0, hy, hx, -hy, nullptr);
  return bitmap;
}

}  // namespace

// Stop comes before Clear, so the thread no longer draws on the surface that Clear releases.
CPictureBoxEx::~CPictureBoxEx() {
  Stop();
  Clear();
}

bool CPictureBoxEx::Create(HWND parent, int id, RECT place) {
  RegisterClassOnce(kClass, nullptr);
  // A manual-reset event that starts unsignalled. Draw resets it before each animation and Stop
  // sets it to cut short the wait between frames.
  stop_event_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  // These start as the placed size. Load replaces them with the picture's size, and SetFrames
  // gives this size to every frame.
  width_ = place.right - place.left;
  height_ = place.bottom - place.top;
  return CreateAs(kClass, 0, WS_CHILD | WS_VISIBLE, L"", place.left, place.top, width_, height_, parent, id);
}

void CPictureBoxEx::Clear() {
  // The lock keeps WM_PAINT from reading a surface that is being released. The old bitmap is put
  // back in the DC before either one is destroyed.
  std::lock_guard<std::mutex> hold(surface_lock_);
  frames_.clear();
  if (surface_dc_) SelectObject(surface_dc_.get(), surface_old_);
  surface_dc_.reset();
  surface_.reset();
}

bool CPictureBoxEx::Load(const std::wstring& path) {
  // The previous frames are dropped even when the new file then fails to load.
  Stop();
  Clear();
  std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  if (bytes.empty()) return false;
  std::vector<Frame> frames;
  int w = 0, h = 0;
  if (LooksLikeGif(bytes.data(), bytes.size())) {
    std::optional<GifFile> gif = ReadGif(bytes.data(), bytes.size());
    if (!gif) return false;
    if (gif->has_background) background_ = gif->background;
    width_ = gif->width;
    height_ = gif->height;
    // A GIF with one frame is decoded whole from the file's bytes and drawn at 0,0 in its decoded
    // size.
    if (gif->frames.size() == 1) {
      Frame f;
      f.picture = Decode(bytes.data(), bytes.size(), &w, &h);
      f.width = w;
      f.height = h;
      if (f.picture) frames.push_back(std::move(f));
    } else {
      // Each GifFrame carries bytes that decode on their own. Position, size, delay and disposal
      // come from the GIF frame, not from the decoder.
      for (const GifFrame& g : gif->frames) {
        Frame f;
        f.picture = Decode(g.gif.data(), g.gif.size(), &w, &h);
        if (!f.picture) continue;  // a frame that does not decode is left out
        f.left = g.left;
        f.top = g.top;
        f.width = g.width;
        f.height = g.height;
        f.delay = g.delay;
        f.disposal = g.disposal;
        frames.push_back(std::move(f));
      }
    }
  } else {
    Frame f;
    f.picture = Decode(bytes.data(), bytes.size(), &w, &h);
    // A picture that is not a GIF gives the control its decoded size.
    f.width = width_ = w;
    f.height = height_ = h;
    if (f.picture) frames.push_back(std::move(f));
  }
  // On failure frames_ stays empty, because Clear already ran.
  if (frames.empty()) return false;
  frames_ = std::move(frames);
  // The window is resized to the picture; its position and z-order stay as they are.
  if (hwnd()) SetWindowPos(hwnd(), nullptr, 0, 0, width_, height_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

// Null bitmaps are skipped. Each remaining frame sits at 0,0, has the control's size and uses the
// same delay.
bool CPictureBoxEx::SetFrames(std::vector<ScopedBitmap> pictures, int delay_hundredths) {
  Stop();
  Clear();
  for (ScopedBitmap& p : pictures) {
    if (!p) continue;
    Frame f;
    f.picture = std::move(p);
    f.width = width_;
    f.height = height_;
    f.delay = delay_hundredths;
    frames_.push_back(std::move(f));
  }
  return !frames_.empty();
}

// Draw calls this after Stop, so no thread draws here. The surface is filled with background_ so
// that the frames draw over it.
bool CPictureBoxEx::MakeSurface() {
  std::lock_guard<std::mutex> hold(surface_lock_);
  if (surface_dc_) SelectObject(surface_dc_.get(), surface_old_);
  HDC screen = GetDC(nullptr);
  surface_.reset(CreateCompatibleBitmap(screen, width_, height_));
  surface_dc_.reset(CreateCompatibleDC(screen));
  ReleaseDC(nullptr, screen);
  if (!surface_ || !surface_dc_) return false;
  surface_old_ = SelectObject(surface_dc_.get(), surface_.get());
  ScopedBrush back(CreateSolidBrush(background_));
  RECT all{0, 0, width_, height_};
  FillRect(surface_dc_.get(), &all, back.get());
  return true;
}

// The frame bitmap goes into the caller's DC outside the lock; only the copy onto the shared
// surface is locked.
void CPictureBoxEx::DrawFrame(HDC frame_dc, const Frame& f) {
  ScopedSelect sel(frame_dc, f.picture.get());
  std::lock_guard<std::mutex> hold(surface_lock_);
  BitBlt(surface_dc_.get(), f.left, f.top, f.width, f.height, frame_dc, 0, 0, SRCCOPY);
}

bool CPictureBoxEx::Draw() {
  if (frames_.empty() || !hwnd()) return false;
  // The thread must stop before MakeSurface replaces the surface it draws on.
  Stop();
  if (!MakeSurface()) return false;
  if (frames_.size() == 1) {
    ScopedMemoryDc frame_dc(CreateCompatibleDC(surface_dc_.get()));
    DrawFrame(frame_dc.get(), frames_[0]);
    InvalidateRect(hwnd(), nullptr, FALSE);
    return true;
  }
  // Both are cleared first, so that a stop signal left from before does not end the new thread at
  // once.
  stop_ = false;
  ResetEvent(stop_event_.get());
  thread_ = std::thread([this] { Animate(); });
  return true;
}

// For each frame: keep the covered area when the disposal is 3, draw the frame, mark the window
// for repaint, wait out the delay, dispose of the frame, then move on. With three frames the index
// runs 0, 1, 2 and back to 0, and the surface is refilled after frame 2.
void CPictureBoxEx::Animate() {
  ScopedMemoryDc frame_dc(CreateCompatibleDC(nullptr));
  ScopedBrush back(CreateSolidBrush(background_));
  // The handle is read once, before the loop.
  const HWND window = hwnd();
  std::size_t index = 0;
  while (!stop_) {
    const Frame& f = frames_[index];
    ScopedBitmap saved;
    if (f.disposal == 3) {
      // Keep what the frame covers, to put it back afterwards.
      std::lock_guard<std::mutex> hold(surface_lock_);
      saved.reset(CreateCompatibleBitmap(surface_dc_.get(), f.width, f.height));
      ScopedSelect sel(frame_dc.get(), saved.get());
      BitBlt(frame_dc.get(), 0, 0, f.width, f.height, surface_dc_.get(), f.left, f.top, SRCCOPY);
    }
    DrawFrame(frame_dc.get(), f);
    // Marks the control for repaint without waiting for its thread: a window being destroyed
    // cannot hold this thread up.
    InvalidateRect(window, nullptr, FALSE);
    // The wait doubles as the frame delay; Stop's event ends it early and leaves the loop before
    // the frame is disposed of.
    if (WaitForSingleObject(stop_event_.get(), FrameDelayMs(f.delay)) == WAIT_OBJECT_0) break;
    {
      std::lock_guard<std::mutex> hold(surface_lock_);
      RECT r{f.left, f.top, f.left + f.width, f.top + f.height};
      if (f.disposal == 2) FillRect(surface_dc_.get(), &r, back.get());
      if (f.disposal == 3 && saved) {
        ScopedSelect sel(frame_dc.get(), saved.get());
        BitBlt(surface_dc_.get(), f.left, f.top, f.width, f.height, frame_dc.get(), 0, 0, SRCCOPY);
      }
      // After the last frame the whole surface is refilled, so each round starts from a clean
      // background.
      if (index + 1 == frames_.size()) {
        RECT all{0, 0, width_, height_};
        FillRect(surface_dc_.get(), &all, back.get());
      }
    }
    index = (index + 1) % frames_.size();
  }
}

// When no thread is running this does nothing. stop_ ends the loop at its next check, and the
// event ends a wait in progress.
void CPictureBoxEx::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  SetEvent(stop_event_.get());
  thread_.join();
}

bool CPictureBoxEx::AccessibleFactsOf(long child, AccessibleFacts& out) const {
  if (child != CHILDID_SELF) return false;
  out.name = accessible_name();
  out.role = ROLE_SYSTEM_GRAPHIC;
  // Reported as animated for as long as the thread is joinable.
  out.state = WindowState(hwnd()) | STATE_SYSTEM_READONLY | (Animating() ? STATE_SYSTEM_ANIMATED : 0);
  return true;
}

LRESULT CPictureBoxEx::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd(), &ps);
      {
        std::lock_guard<std::mutex> hold(surface_lock_);
        // Without a surface the parent's backdrop is painted instead, for example before Draw has
        // run.
        if (surface_dc_) BitBlt(dc, 0, 0, width_, height_, surface_dc_.get(), 0, 0, SRCCOPY);
      }
      if (!surface_dc_) {
        RECT rc;
        GetClientRect(hwnd(), &rc);
        PaintBackdrop(dc);
      }
      EndPaint(hwnd(), &ps);
      return 0;
    }
    // The background counts as erased, so nothing is painted over the control before WM_PAINT.
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      Stop();  // the thread ends before the window it repaints
      break;
  }
  return SkinWindow::Handle(msg, wparam, lparam);
}

}  // namespace orvane
