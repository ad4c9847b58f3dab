/*
 * Draws every skin picture in code from the palette instead of loading image files. Canvas pairs a
 * screen-compatible bitmap with a memory DC, starts it filled with one colour, and hands the
 * bitmap out through Take. Each public Make function builds one Canvas per picture, per button
 * state or per spinner frame, draws shapes scaled from its size arguments, and takes the bitmap.
 * Pen widths and corner radii step up at fixed size thresholds. Pictures meant to be drawn over
 * others start in kKey so their corners can be left out.
 */
#include "ui/controls/skin_art.h"

#include "ui/controls/skin_palette.h"
#include "ui/controls/skin_window.h"

namespace orvane::skin {
namespace {

// A bitmap compatible with the screen (TransparentBlt and BitBlt need no conversion) and a
// memory DC drawing into it while this object lives.
class Canvas {
 public:
  // The canvas starts filled with `fill`, and the transparent mode lets text draw with no
  // background box.
  Canvas(int w, int h, COLORREF fill) : w_(w), h_(h) {
    HDC screen = GetDC(nullptr);
    bitmap_.reset(CreateCompatibleBitmap(screen, w, h));
    dc_.reset(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_.get(), bitmap_.get());
    Fill({0, 0, w, h}, fill);
    SetBkMode(dc_.get(), TRANSPARENT);
  }
  // The old bitmap is put back before the DC and bitmap are destroyed. After Take, dc_ is empty
  // and this is skipped.
  ~Canvas() {
    if (dc_) SelectObject(dc_.get(), old_);
  }
  HDC dc() const { return dc_.get(); }
  int w() const { return w_; }
  int h() const { return h_; }
  void Fill(RECT r, COLORREF c) {
    ScopedBrush b(CreateSolidBrush(c));
    FillRect(dc_.get(), &r, b.get());
  }
  void Frame(RECT r, COLORREF c) {
    ScopedBrush b(CreateSolidBrush(c));
    FrameRect(dc_.get(), &r, b.get());
  }
  // The brush fills and the pen draws the border; both are selected only for this call.
  void RoundBox(RECT r, int radius, COLORREF fill, COLORREF border) {
    ScopedBrush b(CreateSolidBrush(fill));
    ScopedPen p(CreatePen(PS_SOLID, 1, border));
    ScopedSelect sb(dc_.get(), b.get()), sp(dc_.get(), p.get());
    RoundRect(dc_.get(), r.left, r.top, r.right, r.bottom, radius, radius);
  }
  void Ellipse(RECT r, COLORREF fill, COLORREF border, int pen = 1) {
    ScopedBrush b(CreateSolidBrush(fill));
    ScopedPen p(CreatePen(PS_SOLID, pen, border));
    ScopedSelect sb(dc_.get(), b.get()), sp(dc_.get(), p.get());
    ::Ellipse(dc_.get(), r.left, r.top, r.right, r.bottom);
  }
  // Draws n points joined in order as one open line.
  void Line(const POINT* points, int n, int width, COLORREF c) {
    ScopedPen p(CreatePen(PS_SOLID, width, c));
    ScopedSelect sp(dc_.get(), p.get());
    Polyline(dc_.get(), points, n);
  }
  // Deselects the bitmap and gives up the DC. The Canvas must not be drawn on after this.
  ScopedBitmap Take() {
    SelectObject(dc_.get(), old_);
    dc_.reset();
    return std::move(bitmap_);
  }

 private:
  int w_, h_;
  ScopedBitmap bitmap_;
  ScopedMemoryDc dc_;
  HGDIOBJ old_ = nullptr;
};

struct FaceColours {
  COLORREF fill, border;
};

// The one button shape: a rounded box, 1-pixel border. Colours per state.
FaceColours FaceFor(ButtonState state) {
  switch (state) {
    case kPressed: return {kLightPanel, kTitleBlue};
    case kHover: return {kHighlight, kTitleBlue};
    case kDisabled: return {kLightPanel, kQuietBorder};
    case kNormal: break;
  }
  return {kWhite, kSecondaryText};
}

// Window buttons sit on the title band: the glyph is the picture, the band its background.
void DrawWindowButton(Canvas& c, ButtonArt art, ButtonState state) {
  const int w = c.w(), h = c.h();
  // The order of the tests matters: Close under hover takes the alert colour before the general
  // hover colour applies.
  COLORREF back = art == ButtonArt::Close && state == kHover ? kAlert
                  : state == kHover                          ? kSecondaryText
                  : state == kPressed                        ? kBodyText
                                                             : kTitleBlue;
  c.RoundBox({0, 0, w, h}, w / 4, back, state == kNormal || state == kDisabled ? kSecondaryText : kWhite);
  COLORREF glyph = state == kDisabled ? kQuietBorder : kWhite;
  // The glyph margin is 3/10 of the width. For w = h = 24: m = 7 and pen = 2, the cross runs from
  // (7,7) to (17,17), and the minimise bar sits at y = 16.
  const int m = w * 3 / 10, pen = w >= 30 ? 3 : 2;
  if (art == ButtonArt::Minimise) {
    POINT bar[] = {{m, h - m - 1}, {w - m, h - m - 1}};
    c.Line(bar, 2, pen, glyph);
  } else {
    POINT a[] = {{m, m}, {w - m, h - m}};
    POINT b[] = {{w - m, m}, {m, h - m}};
    c.Line(a, 2, pen, glyph);
    c.Line(b, 2, pen, glyph);
  }
}

void DrawFace(Canvas& c, ButtonArt art, ButtonState state) {
  const int w = c.w(), h = c.h();
  FaceColours f = FaceFor(state);
  // For example, the corner radius is 10 from a height of 40 up and 6 below that.
  c.RoundBox({0, 0, w, h}, h >= 40 ? 10 : 6, f.fill, f.border);
  if (art == ButtonArt::Navigation) {
    // An accent bar on the left marks the navigation column; the caption sits right of it.
    COLORREF accent = state == kDisabled ? kQuietBorder : kTitleBlue;
    // The accent covers x from 3 to 7 over the middle half of the height; for h = 40 that is y
    // from 10 to 30.
    c.Fill({3, h / 4, 7, h - h / 4}, accent);
  }
}

}  // namespace

ButtonImages MakeButtonImages(ButtonArt art, int w, int h, COLORREF key) {
  ButtonImages images;
  // Slot s is drawn for state s, so images[kPressed] holds the pressed look. Minimise and Close
  // get window-button art; every other art gets the face.
  for (int s = 0; s < 4; ++s) {
    Canvas c(w, h, key);
    if (art == ButtonArt::Minimise || art == ButtonArt::Close) DrawWindowButton(c, art, static_cast<ButtonState>(s));
    else DrawFace(c, art, static_cast<ButtonState>(s));
    images[s] = c.Take();
  }
  return images;
}

ScopedBitmap MakeCheckStrip(int cell) {
  Canvas c(cell * 8, cell, kKey);
  for (int look = 0; look < 8; ++look) {
    // Even looks are checked and look / 2 gives the kind, so the order is plain checked, plain
    // unchecked, hot checked, and so on.
    const bool checked = look % 2 == 0;
    const int kind = look / 2;  // 0 plain, 1 hot, 2 pressed, 3 disabled
    const COLORREF fill = kind == 1 ? kHighlight : kind >= 2 ? kLightPanel : kWhite;
    const COLORREF border = kind == 3 ? kQuietBorder : kTitleBlue;
    RECT box{look * cell, 0, look * cell + cell, cell};
    c.Fill(box, fill);
    c.Frame(box, border);
    if (kind == 1) {
      RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
      c.Frame(inner, kTitleBlue);  // hot and focused boxes get a double edge
    }
    if (checked) {
      const int x = box.left, u = cell;
      // The tick is placed in thirteenths of the cell; for cell = 13 its points are (3,6), (5,9)
      // and (10,3), offset by the cell's left edge.
      POINT tick[] = {{x + u * 3 / 13, u * 6 / 13}, {x + u * 5 / 13, u * 9 / 13}, {x + u * 10 / 13, u * 3 / 13}};
      c.Line(tick, 3, cell >= 18 ? 3 : 2, kind == 3 ? kQuietBorder : kTitleBlue);
    }
  }
  return c.Take();
}

ScopedBitmap MakeSeverityBar(int level, int w, int h) {
  Canvas c(w, h, kWhite);
  const int gap = 3, segments = 5;
  // For w = 100: seg_w = (100 - 18) / 5 = 16, and segment i starts at x = 3 + 19i. A level of 0
  // lights none; 5 or more lights all.
  const int seg_w = (w - gap * (segments + 1)) / segments;
  const COLORREF filled = level >= 4 ? kAlert : level == 3 ? kTitleBlue : kSecondaryText;
  for (int i = 0; i < segments; ++i) {
    RECT r{gap + i * (seg_w + gap), h / 4, gap + i * (seg_w + gap) + seg_w, h - h / 4};
    c.Fill(r, i < level ? filled : kLightPanel);
    c.Frame(r, i < level ? filled : kQuietBorder);
  }
  return c.Take();
}

ScopedBitmap MakeStatusPicture(StatusPicture picture, int w, int h) {
  Canvas c(w, h, kWhite);
  c.Frame({0, 0, w, h}, kQuietBorder);
  // Gives 1 for Level1 and counts up by one for each enumerator after it. For Healthy the value is
  // computed but not used.
  const int level = static_cast<int>(picture) - static_cast<int>(StatusPicture::Level1) + 1;
  const bool healthy = picture == StatusPicture::Healthy;
  // A round badge on the left: a tick when healthy, a warning mark otherwise.
  const int d = h - h / 3;
  // For h = 30: d = 20, the badge spans 5 to 25 on both axes, and u = 2.
  RECT badge{h / 6, h / 6, h / 6 + d, h / 6 + d};
  const COLORREF colour = healthy ? kTitleBlue : level >= 4 ? kAlert : level == 3 ? kTitleBlue : kSecondaryText;
  c.Ellipse(badge, colour, colour);
  const int cx = (badge.left + badge.right) / 2, cy = (badge.top + badge.bottom) / 2, u = d / 10;
  if (healthy) {
    POINT tick[] = {{cx - 3 * u, cy}, {cx - u, cy + 2 * u}, {cx + 3 * u, cy - 2 * u}};
    c.Line(tick, 3, u + 1, kWhite);
  } else {
    // An upright bar above a dot, in white, makes the warning mark.
    c.Fill({cx - u / 2 - 1, cy - 3 * u, cx + u / 2 + 1, cy + u}, kWhite);
    c.Fill({cx - u / 2 - 1, cy + 2 * u, cx + u / 2 + 1, cy + 3 * u}, kWhite);
  }
  // Five segments: none lit when healthy, one per level otherwise.
  const int bar_left = badge.right + h / 6, bar_w = w - bar_left - h / 6, bar_h = h / 3;
  ScopedBitmap bar = MakeSeverityBar(healthy ? 0 : level, bar_w, bar_h);
  // The bar is drawn on its own canvas and copied in through a second DC.
  ScopedMemoryDc src(CreateCompatibleDC(c.dc()));
  ScopedSelect sel(src.get(), bar.get());
  BitBlt(c.dc(), bar_left, (h - bar_h) / 2, bar_w, bar_h, src.get(), 0, 0, SRCCOPY);
  return c.Take();
}

ScopedBitmap MakeDetailsIcon(int size) {
  // A magnifier on the key colour: a ring over 5/8 of the size and a handle running to the
  // lower-right corner.
  Canvas c(size, size, kKey);
  const int r = size * 5 / 8;
  c.Ellipse({1, 1, r, r}, kWhite, kTitleBlue, size >= 24 ? 3 : 2);
  POINT handle[] = {{r - 2, r - 2}, {size - 2, size - 2}};
  c.Line(handle, 2, size >= 24 ? 4 : 3, kTitleBlue);
  return c.Take();
}

ScopedBitmap MakeWindowBackground(int w, int h, int header_h, int toolband_h, const std::vector<RECT>& panels,
                                  const std::vector<Heading>& headings, int dpi) {
  Canvas c(w, h, kWhite);
  // The order matters: bands first, then panels, then the outer frame so that no fill covers it,
  // and the headings last over all the fills.
  c.Fill({0, 0, w, header_h}, kTitleBlue);
  if (toolband_h > 0) {
    c.Fill({0, header_h, w, header_h + toolband_h}, kLightPanel);
    // One-pixel line along the bottom of the tool band.
    c.Fill({0, header_h + toolband_h - 1, w, header_h + toolband_h}, kQuietBorder);
  }
  for (const RECT& p : panels) {
    c.Fill(p, kLightPanel);
    c.Frame(p, kQuietBorder);
  }
  c.Frame({0, 0, w, h}, kTitleBlue);  // the window edge, as it has no frame of its own
  // MakeFont sizes these at the screen's dots per inch.
  ScopedFont bold(MakeFont(L"Arial", 10, FW_BOLD));
  ScopedFont normal(MakeFont(L"Arial", 8, FW_NORMAL));
  for (const Heading& heading : headings) {
    ScopedSelect sel(c.dc(), heading.bold ? bold.get() : normal.get());
    SetTextColor(c.dc(), heading.bold ? kTitleBlue : kSecondaryText);
    RECT r = heading.place;
    DrawTextW(c.dc(), heading.text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
  (void)dpi;
  return c.Take();
}

ScopedBitmap MakeDialogBackground(int w, int h, int header_h, const std::vector<RECT>& panels,
                                  const std::vector<BackgroundText>& texts, const std::vector<Band>& bands) {
  Canvas c(w, h, kWhite);
  // For header_h = 48 the stripe is 48 / 12 + 2 = 6 pixels.
  const int stripe = header_h / 12 + 2;
  c.Fill({0, 0, w, header_h}, kLightPanel);
  c.Fill({0, 0, w, stripe}, kTitleBlue);
  c.Fill({0, header_h - 1, w, header_h}, kQuietBorder);
  for (const RECT& p : panels) {
    c.Fill(p, kLightPanel);
    c.Frame(p, kQuietBorder);
  }
  // Bands are drawn after the panels, so they lie over them; texts come last, each with its own
  // font.
  for (const Band& b : bands) c.Fill(b.place, b.fill);
  for (const BackgroundText& t : texts) {
    ScopedFont font(MakeFont(L"Arial", t.points, t.weight));
    ScopedSelect sel(c.dc(), font.get());
    SetTextColor(c.dc(), t.colour);
    RECT r = t.place;
    DrawTextW(c.dc(), t.text, -1, &r, t.format | DT_NOPREFIX);
  }
  return c.Take();
}

std::vector<ScopedBitmap> MakeSpinnerFrames(int w, int h, int count) {
  std::vector<ScopedBitmap> frames;
  // For w = 200 and h = 18: dot = 10, gap = 10, and left = (200 - 80 - 70) / 2 = 25, which centres
  // the row.
  const int dot = h * 5 / 9, gap = dot;
  const int dots = 8, left = (w - dots * dot - (dots - 1) * gap) / 2, top = (h - dot) / 2;
  for (int f = 0; f < count; ++f) {
    Canvas c(w, h, kWhite);
    for (int i = 0; i < dots; ++i) {
      // Adding dots * 4 keeps the value positive when i > f. Frame f lights dot f % 8; for f = 3,
      // dot 3 is lit and dots 2 and 1 form the trail.
      const int age = (f - i + dots * 4) % dots;  // 0: the running dot, 1 and 2 its trail
      const COLORREF colour = age == 0 ? kTitleBlue : age <= 2 ? kSecondaryText : kLightPanel;
      RECT r{left + i * (dot + gap), top, left + i * (dot + gap) + dot, top + dot};
      c.Ellipse(r, colour, colour);
    }
    frames.push_back(c.Take());
  }
  return frames;
}

std::vector<ScopedBitmap> MakeSpinnerWheel(int size, COLORREF back) {
  std::vector<ScopedBitmap> frames;
  constexpr int kDots = 8;
  // Unit circle points of the eight dots, clockwise from the top, in thousandths.
  constexpr int kX[kDots] = {0, 707, 1000, 707, 0, -707, -1000, -707};
  constexpr int kY[kDots] = {-1000, -707, 0, 707, 1000, 707, 0, -707};
  // The dot is at least 3 pixels, and the radius keeps the dots inside the square. For size 16:
  // dot 4, radius 6, centre 8, and dot 0 sits at (6,0).
  const int dot = size / 4 > 3 ? size / 4 : 3, radius = (size - dot) / 2, centre = size / 2;
  // Always eight frames, one per lit position.
  for (int f = 0; f < kDots; ++f) {
    Canvas c(size, size, back);
    for (int i = 0; i < kDots; ++i) {
      const int age = (f - i + kDots) % kDots;  // 0: the lit dot, 1 and 2 its trail
      const COLORREF colour = age == 0 ? kTitleBlue : age <= 2 ? kSecondaryText : kQuietBorder;
      const int x = centre + kX[i] * radius / 1000 - dot / 2, y = centre + kY[i] * radius / 1000 - dot / 2;
      c.Ellipse({x, y, x + dot, y + dot}, colour, colour);
    }
    frames.push_back(c.Take());
  }
  return frames;
}

ScopedIcon MakeProgramIcon(int size) {
  // The colour image starts black because black pixels leave the screen unchanged wherever the
  // mask is set.
  Canvas colour(size, size, RGB(0, 0, 0));
  colour.RoundBox({0, 0, size, size}, size / 3, kTitleBlue, kTitleBlue);
  const int m = size / 5;
  colour.Ellipse({m, m, size - m, size - m}, kTitleBlue, kWhite, size >= 32 ? 4 : 2);
  POINT tick[] = {{size * 7 / 20, size / 2}, {size * 9 / 20, size * 12 / 20}, {size * 13 / 20, size * 8 / 20}};
  colour.Line(tick, 3, size >= 32 ? 3 : 2, kHighlight);
  // The mask: opaque inside the rounded box, clear in the corners.
  Canvas mask(size, size, RGB(255, 255, 255));
  mask.RoundBox({0, 0, size, size}, size / 3, RGB(0, 0, 0), RGB(0, 0, 0));
  ScopedBitmap colour_bits = colour.Take();
  HDC screen = GetDC(nullptr);
  // Copying a colour bitmap into a monochrome one turns pixels of the source's background colour
  // (white by default) into 1 and all others into 0. This gives 1 in the clear corners and 0
  // inside the box, which is the AND mask that an icon needs.
  ScopedBitmap mono(CreateBitmap(size, size, 1, 1, nullptr));
  {
    ScopedBitmap mask_bits = mask.Take();
    ScopedMemoryDc from(CreateCompatibleDC(screen)), to(CreateCompatibleDC(screen));
    ScopedSelect a(from.get(), mask_bits.get()), b(to.get(), mono.get());
    BitBlt(to.get(), 0, 0, size, size, from.get(), 0, 0, SRCCOPY);
  }
  ReleaseDC(nullptr, screen);
  // TRUE makes an icon rather than a cursor, so the zero hotspot is not used.
  ICONINFO info{TRUE, 0, 0, mono.get(), colour_bits.get()};
  return ScopedIcon(CreateIconIndirect(&info));
}

}  // namespace orvane::skin
