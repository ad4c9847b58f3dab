// The window-free decisions behind the main window and the skinned controls.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/logic/worker_messages.h"
#include "ui/logic/check_box_model.h"
#include "ui/logic/gif_frames.h"
#include "ui/logic/main_window_layout.h"
#include "ui/logic/problem_status.h"
#include "ui/logic/scan_flow.h"
#include "ui/logic/worker_routing.h"

namespace orvane_test {
using namespace orvane;

namespace {

// One check box event, written as a letter: e enter, l leave, d mouse down, o move outside,
// i move inside, u up inside, U up outside, s space down, S space up, k other key, f focus lost,
// x disable, X enable, c set check 1, n set check 0.
bool Apply(CheckBoxModel& box, char event) {
  // Each letter triggers exactly one CheckBoxModel call. Only the two mouse-up letters and
  // space-up return the model's answer, which the caller counts as a click. Every other event
  // returns false.
  switch (event) {
    case 'e': box.PointerEnter(); return false;
    case 'l': box.PointerLeave(); return false;
    case 'd': box.MouseDown(); return false;
    case 'o': box.MouseMove(false); return false;
    case 'i': box.MouseMove(true); return false;
    case 'u': return box.MouseUp(true);
    case 'U': return box.MouseUp(false);
    case 's': box.SpaceDown(); return false;
    case 'S': return box.SpaceUp();
    case 'k': box.OtherKeyDown(); return false;
    case 'f': box.FocusLost(); return false;
    case 'x': box.SetEnabled(false); return false;
    case 'X': box.SetEnabled(true); return false;
    case 'c': box.SetCheck(true); return false;
    case 'n': box.SetCheck(false); return false;
  }
  // An unknown letter marks the test as failed but returns false, so the event loop goes on with
  // the remaining letters.
  ADD_FAILURE() << "unknown event " << event;
  return false;
}

}  // namespace

TEST(CheckBoxModel, EventsGiveTheStatesOfTheStrip) {
  struct Case {
    bool checked, enabled;
    const char* events;
    int look;
    bool checked_after;
    int clicks;
  };
  // From the expectations, look indexes a strip of eight pictures: 0/1 normal, 2/3 hot, 4/5
  // pressed and 6/7 disabled, with the even index for checked and the odd one for unchecked. After
  // a mouse click the look falls back to the normal picture even without a leave event ("edu" ends
  // at 0). A mouse-up during a held space counts a click and stays pressed ("sdu" ends at 5).
  const Case cases[] = {
      {true, true, "", 0, true, 0},
      {false, false, "", 7, false, 0},
      {true, true, "e", 2, true, 0},
      {false, true, "el", 1, false, 0},
      {false, true, "ed", 5, false, 0},
      {false, true, "edu", 0, true, 1},             // click checks it
      {true, true, "edoiu", 1, false, 1},          // out and back in before release: a click
      {true, true, "edoU", 0, true, 0},            // pressed, left, released outside: unchanged
      {true, true, "edoi", 4, true, 0},            // back inside shows pressed again
      {true, true, "s", 4, true, 0},
      {true, true, "sS", 1, false, 1},              // space toggles
      {true, true, "sk", 0, true, 0},               // another key cancels the space press
      {true, true, "skS", 0, true, 0},
      {true, true, "sf", 0, true, 0},               // losing the focus cancels it too
      {false, true, "xc", 6, true, 0},               // set check on a disabled box shows state 6
      {true, true, "xX", 0, true, 0},
      {true, true, "xedu", 6, true, 0},              // a disabled box ignores the mouse
      {true, true, "en", 3, false, 0},               // set check while hot
      {false, true, "dc", 4, true, 0},               // set check while pressed
      {true, true, "sdu", 5, false, 1},              // mouse click while space still down
  };
  for (const Case& c : cases) {
    // Each failure is labelled with the starting state and the event string, because the table
    // rows share one loop.
    SCOPED_TRACE(std::string("start ") + (c.checked ? "checked" : "unchecked") + (c.enabled ? "" : " disabled") +
                 ", events \"" + c.events + "\"");
    CheckBoxModel box(c.checked, c.enabled);
    int clicks = 0;
    // Events are applied strictly left to right, and the loop stops at the string's terminator.
    // Clicks are summed from Apply's return values.
    for (const char* e = c.events; *e; ++e) clicks += Apply(box, *e) ? 1 : 0;
    EXPECT_EQ(static_cast<int>(box.look()), c.look);
    EXPECT_EQ(box.checked(), c.checked_after);
    EXPECT_EQ(clicks, c.clicks);
  }
}

// The text is the setting followed by " errors", with empty treated as "0". Only a count of zero
// is green. The picture bands are 1–30, 31–60, 61–90 and 91–120, and 121 and above gives Level5.
// The last band includes a 20-digit count, which is too large for a 64-bit integer, so the parse
// must not wrap into a low band. Non-digits, a sign, or a leading zero such as "00" keep the
// picture Unchanged and colour the text red.
TEST(ProblemStatus, CountPicksTextColourAndPicture) {
  struct Case {
    const wchar_t* setting;
    const wchar_t* text;
    std::uint32_t colour;
    StatusPicture picture;
  };
  constexpr std::uint32_t green = 0x008000, red = 0x090298;  // readable on white
  const Case cases[] = {
      {L"", L"0 errors", green, StatusPicture::Healthy},
      {L"0", L"0 errors", green, StatusPicture::Healthy},
      {L"1", L"1 errors", red, StatusPicture::Level1},
      {L"30", L"30 errors", red, StatusPicture::Level1},
      {L"31", L"31 errors", red, StatusPicture::Level2},
      {L"60", L"60 errors", red, StatusPicture::Level2},
      {L"61", L"61 errors", red, StatusPicture::Level3},
      {L"90", L"90 errors", red, StatusPicture::Level3},
      {L"91", L"91 errors", red, StatusPicture::Level4},
      {L"120", L"120 errors", red, StatusPicture::Level4},
      {L"121", L"121 errors", red, StatusPicture::Level5},
      {L"99999999999999999999", L"99999999999999999999 errors", red, StatusPicture::Level5},
      {L"many", L"many errors", red, StatusPicture::Unchanged},
      {L"-4", L"-4 errors", red, StatusPicture::Unchanged},
      {L"00", L"00 errors", red, StatusPicture::Unchanged},
  };
  for (const Case& c : cases) {
    // The wide setting is narrowed character by character for the trace, which is enough for the
    // ASCII texts in this table.
    SCOPED_TRACE(testing::Message() << "IgnoredErrorsCount \"" << std::string(c.setting, c.setting + wcslen(c.setting)) << "\"");
    ProblemStatus s = ProblemStatusFor(c.setting);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.colour, c.colour);
    EXPECT_EQ(s.picture, c.picture);
  }
}

TEST(ProblemStatus, ThePictureIsNamedForScreenReaders) {
  const struct {
    StatusPicture picture;
    const wchar_t* name;
  } cases[] = {{StatusPicture::Healthy, L"Status: no errors"},
               {StatusPicture::Level1, L"Status: severity 1 of 5"},
               {StatusPicture::Level5, L"Status: severity 5 of 5"},
               {StatusPicture::Unchanged, L""}};
  // The accessible name gives severity N of 5 for LevelN. Unchanged has an empty name, since no
  // new picture is shown.
  for (const auto& c : cases) EXPECT_EQ(StatusPictureName(c.picture), c.name);
}

TEST(ScanFlow, RegistryAndCleanerScansTakeOnlyTheirOwnSections) {
  // Only registry boxes 0 and 12 are ticked.
  std::array<bool, kRegistrySectionCount> boxes{};
  boxes[0] = boxes[12] = true;
  std::array<int, kSectionCount> cleaner{};
  // Every cleaner choice is set to 1, so registry indices are set too. The result must still
  // ignore them, and index 14 is the only cleaner section left off.
  for (int& c : cleaner) c = 1;  // a stale choice of registry sections must not leak in
  cleaner[14] = 0;
  SectionFlags reg = RegistryScanFlags(boxes);
  SectionFlags junk = CleanerScanFlags(cleaner);
  // Both flag sets span kSectionCount. Registry flags come only from ticked boxes, and cleaner
  // flags only from nonzero choices at or above kRegistrySectionCount.
  for (int i = 0; i < kSectionCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reg[i], i == 0 || i == 12);
    EXPECT_EQ(junk[i], i >= kRegistrySectionCount && i != 14);
  }
  // An all-false box array yields no section at all, which AnySection reports as false.
  EXPECT_FALSE(AnySection(RegistryScanFlags({})));
  EXPECT_TRUE(AnySection(reg));
}

TEST(ScanFlow, OneScanAndRepairFlowAtATime) {
  struct Case {
    FlowState state;
    FlowVerdict verdict;
  };
  // An open flow window always wins and is brought forward, even during a scan or repair. Without
  // one, a running scan is refused as such, a running repair alone is refused as a repair, and
  // only an idle state starts a new flow.
  const Case cases[] = {
      {{false, false, false}, FlowVerdict::Start},
      {{true, false, false}, FlowVerdict::ShowOpenWindow},
      {{false, true, false}, FlowVerdict::RefuseScanRunning},
      {{true, true, false}, FlowVerdict::RefuseScanRunning},
      {{false, false, true}, FlowVerdict::RefuseRepairRunning},
      {{true, false, true}, FlowVerdict::ShowOpenWindow},
      {{true, true, true}, FlowVerdict::ShowOpenWindow},
  };
  for (const Case& c : cases) {
    // The three flags stream as 0/1 digits in the order window, scanning, repairing.
    SCOPED_TRACE(testing::Message() << c.state.flow_window_open << c.state.scanning << c.state.repairing);
    EXPECT_EQ(CheckFlowRequest(c.state), c.verdict);
  }
}

TEST(ScanFlow, OnlyACompletedEmptyScanClearsTheKeptProblems) {
  // Any problems found always show results. With none found, only a true first argument clears the
  // kept problems, while false leaves them alone.
  EXPECT_EQ(DecideAfterScan(true, 0), AfterScan::ClearKeptProblems);
  EXPECT_EQ(DecideAfterScan(false, 0), AfterScan::KeepAsIs);
  EXPECT_EQ(DecideAfterScan(true, 3), AfterScan::ShowResults);
  EXPECT_EQ(DecideAfterScan(false, 3), AfterScan::ShowResults);
}

TEST(ScanFlow, ClosingNeverCutsAScanOrARepairShort) {
  struct Case {
    EndRequest request;
    bool tray_mode, scanning, repairing;
    EndVerdict verdict;
  };
  // In tray mode the close button hides the window, even mid-scan or mid-repair. A close outside
  // tray mode, or a tray exit, ends the program only when idle, and otherwise refuses while naming
  // the running job.
  const Case cases[] = {
      {EndRequest::CloseButton, true, false, false, EndVerdict::HideToTray},
      {EndRequest::CloseButton, true, true, true, EndVerdict::HideToTray},
      {EndRequest::CloseButton, false, false, false, EndVerdict::EndProgram},
      {EndRequest::CloseButton, false, true, false, EndVerdict::RefuseScanRunning},
      {EndRequest::CloseButton, false, false, true, EndVerdict::RefuseRepairRunning},
      {EndRequest::TrayExit, true, false, false, EndVerdict::EndProgram},
      {EndRequest::TrayExit, true, true, false, EndVerdict::RefuseScanRunning},
      {EndRequest::TrayExit, false, false, true, EndVerdict::RefuseRepairRunning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.request == EndRequest::TrayExit ? "exit" : "close") << c.tray_mode
                                    << c.scanning << c.repairing);
    EXPECT_EQ(DecideEnd(c.request, c.tray_mode, c.scanning, c.repairing), c.verdict);
  }
}

TEST(WorkerRouting, EveryWorkerMessageHasItsTargetAndTextsAreKnown) {
  std::set<std::uint32_t> texts;
  // Every message in this fixed range is probed. Exactly the three named messages may carry text,
  // so adding a text-carrying message without updating the expected set fails here.
  for (std::uint32_t m = 33036; m <= 33057; ++m)
    if (RouteOf(m).carries_text) texts.insert(m);
  EXPECT_EQ(texts, (std::set<std::uint32_t>{WM_SCAN_PROGRESS_TEXT, WM_REPAIR_ITEM_TEXT, WM_BACKUP_FILE_FOUND}));
  EXPECT_EQ(RouteOf(WM_SCAN_SECTION_END).target, WorkerTarget::ScanProgress);
  EXPECT_EQ(RouteOf(WM_SCAN_CLEAR_TEXT).target, WorkerTarget::ScanProgress);
  EXPECT_EQ(RouteOf(WM_REPAIR_COMPLETE).target, WorkerTarget::RepairProgress);
  EXPECT_EQ(RouteOf(WM_BACKUP_FILE_FOUND).target, WorkerTarget::Restore);
  EXPECT_EQ(RouteOf(WM_NO_UPDATE).target, WorkerTarget::MainWindow);
  EXPECT_EQ(RouteOf(WM_DOWNLOAD_PROGRESS).target, WorkerTarget::Download);
  EXPECT_EQ(RouteOf(WM_SCAN_PROGRESS).target, WorkerTarget::ScanProgress);
  // A number inside the range can still have no route, just as a message outside the range has
  // none.
  EXPECT_EQ(RouteOf(33047).target, WorkerTarget::Nobody);
  EXPECT_EQ(RouteOf(0x0111).target, WorkerTarget::Nobody);
}

namespace {

// A two-frame GIF: 4 x 2 screen, a 2-colour global table (background index 1 = blue), frame
// one with delay 0 and disposal 2, frame two with delay 25 and a local colour table.
std::vector<std::uint8_t> TwoFrameGif() {
  std::vector<std::uint8_t> g = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 2, 0, 0x80, 1, 0,
                                 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF};
  // Application extension (looping), to be skipped.
  const std::uint8_t app[] = {'!', 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
  // The extension is placed before any frame, so the reader must step over blocks it does not use
  // before it finds the first image.
  g.insert(g.end(), std::begin(app), std::end(app));
  const std::uint8_t f1[] = {'!', 0xF9, 4, 2 << 2, 0, 0, 0, 0, ',', 0, 0, 0, 0, 4, 0, 2, 0, 0, 2, 2, 0x4C, 0x01, 0};
  g.insert(g.end(), std::begin(f1), std::end(f1));
  const std::uint8_t f2[] = {'!', 0xF9, 4, 0, 25, 0, 0, 0, ',', 1, 0, 1, 0, 2, 0, 1, 0, 0x80,
                             0, 0, 0, 9, 9, 9, 2, 2, 0x44, 0x01, 0};
  g.insert(g.end(), std::begin(f2), std::end(f2));
  // The trailer ends the stream. The truncation test relies on every shorter prefix lacking it.
  g.push_back(';');
  return g;
}

}  // namespace

TEST(GifFrames, SplitsFramesWithTheirPlacesDelaysAndDisposal) {
  std::vector<std::uint8_t> gif = TwoFrameGif();
  auto file = ReadGif(gif.data(), gif.size());
  // ReadGif returns something that tests false on failure and is dereferenced for the parsed
  // screen and frames.
  ASSERT_TRUE(file);
  EXPECT_EQ(file->width, 4);
  EXPECT_EQ(file->height, 2);
  EXPECT_TRUE(file->has_background);
  EXPECT_EQ(file->background, 0xFF0000u);  // blue as 0x00BBGGRR
  ASSERT_EQ(file->frames.size(), 2u);
  EXPECT_EQ(file->frames[0].disposal, 2);
  // Delays are GIF hundredths of a second multiplied by 10, so 25 becomes 250 ms. A zero delay is
  // given 100 ms instead of running the frame with no pause.
  EXPECT_EQ(FrameDelayMs(file->frames[0].delay), 100);
  const GifFrame& second = file->frames[1];
  EXPECT_EQ(second.left, 1);
  EXPECT_EQ(second.top, 1);
  EXPECT_EQ(second.width, 2);
  EXPECT_EQ(second.height, 1);
  EXPECT_EQ(FrameDelayMs(second.delay), 250);
  // Each frame is a GIF of its own that reads back as one frame.
  for (const GifFrame& frame : file->frames) {
    // Re-reading each frame's own bytes must give one frame with the same width and delay, so the
    // split keeps each frame's control extension.
    auto alone = ReadGif(frame.gif.data(), frame.gif.size());
    ASSERT_TRUE(alone);
    ASSERT_EQ(alone->frames.size(), 1u);
    EXPECT_EQ(alone->frames[0].width, frame.width);
    EXPECT_EQ(alone->frames[0].delay, frame.delay);
  }
}

TEST(GifFrames, TruncatedOrMalformedFilesAreUnreadable) {
  std::vector<std::uint8_t> gif = TwoFrameGif();
  // Every cut short of the trailer: read only within the bytes that exist (the sanitizers
  // catch a read past them), and refuse.
  for (std::size_t n = 0; n < gif.size(); ++n) {
    SCOPED_TRACE(n);
    // The prefixes run from empty up to all bytes but the trailer. Every one must be refused,
    // which means the reader needs the trailer and never reads beyond the length it is given.
    std::vector<std::uint8_t> cut(gif.begin(), gif.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(ReadGif(cut.data(), cut.size()));
  }
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  };
  // Each case overwrites one byte at a fixed offset into TwoFrameGif, so these offsets must be
  // recomputed whenever that builder's byte layout changes.
  const Case cases[] = {
      {"global table larger than the file", 10, 0x87},
      {"unknown block", 19, 'x'},
      {"control extension of the wrong size", 40, 9},
      {"local table larger than the file", 78, 0x87},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bad = gif;
    // This guards the byte write against an offset that a shortened builder no longer covers.
    ASSERT_LT(c.at, bad.size());
    bad[c.at] = c.value;
    EXPECT_FALSE(ReadGif(bad.data(), bad.size()));
  }
  // A header and trailer with no image block are refused, so a readable file must hold at least
  // one frame.
  const std::uint8_t no_image[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
  EXPECT_FALSE(ReadGif(no_image, sizeof no_image));
  EXPECT_FALSE(LooksLikeGif(reinterpret_cast<const std::uint8_t*>("BM"), 2));
}

// Buttons, labels, captions and the registry section boxes and labels are all gathered into one
// list. The test then checks that ids are unique, that every rectangle lies inside kMainWidth by
// kMainHeight, that no pair overlaps, and that headed panels keep their heading strip clear.
TEST(MainWindowLayout, EveryControlFitsAndNoneOverlaps) {
  struct Placed {
    std::wstring what;
    PixelRect r;
  };
  std::vector<Placed> placed;
  std::set<int> ids;
  for (const MainButton& b : MainWindowButtons()) {
    placed.push_back({L"button " + std::to_wstring(b.id), b.place});
    EXPECT_TRUE(ids.insert(b.id).second) << b.id;
  }
  for (const MainLabel& l : MainWindowLabels()) {
    placed.push_back({L"label " + std::to_wstring(l.id), l.place});
    EXPECT_TRUE(ids.insert(l.id).second) << l.id;
  }
  for (const MainCaption& c : MainWindowCaptions()) placed.push_back({c.text, c.place});
  // Check-box ids are reserved for every section, including cleaner sections that are never placed
  // in this window, so they must not collide with button or label ids.
  for (int i = 0; i < kSectionCount; ++i) {
    EXPECT_TRUE(ids.insert(SectionCheckBoxId(i)).second) << i;
    if (i >= kRegistrySectionCount) continue;  // hidden in this window
    placed.push_back({L"box " + std::to_wstring(i), SectionBoxPlace(i)});
    placed.push_back({L"section label " + std::to_wstring(i), SectionLabelPlace(i)});
  }
  for (const Placed& p : placed) {
    EXPECT_GE(p.r.x, 0);
    EXPECT_GE(p.r.y, 0);
    EXPECT_LE(p.r.right(), kMainWidth) << std::string(p.what.begin(), p.what.end());
    EXPECT_LE(p.r.bottom(), kMainHeight) << std::string(p.what.begin(), p.what.end());
  }
  // Every unordered pair is compared once, quadratic in the number of placed items.
  for (std::size_t a = 0; a < placed.size(); ++a)
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      const PixelRect &p = placed[a].r, &q = placed[b].r;
      // The comparisons are strict, so two rectangles that only share an edge, where one's right()
      // equals the other's x, do not count as overlapping.
      bool overlap = p.x < q.right() && q.x < p.right() && p.y < q.bottom() && q.y < p.bottom();
      EXPECT_FALSE(overlap) << std::string(placed[a].what.begin(), placed[a].what.end()) << " and "
                            << std::string(placed[b].what.begin(), placed[b].what.end());
    }
  // Panel headings sit above everything placed inside their panel.
  for (const MainPanel& panel : MainWindowPanels()) {
    if (!panel.heading) continue;
    // The top 22 pixels of a headed panel are reserved for its heading.
    const int heading_bottom = panel.place.y + 22;
    for (const Placed& p : placed) {
      // Only items lying wholly within the panel are checked against the heading strip. An item
      // that straddles the panel edge is caught by the pairwise test only if it overlaps another
      // item.
      bool inside = p.r.x >= panel.place.x && p.r.right() <= panel.place.right() && p.r.y >= panel.place.y &&
                    p.r.bottom() <= panel.place.bottom();
      if (inside) {
        EXPECT_GE(p.r.y, heading_bottom) << std::string(p.what.begin(), p.what.end());
      }
    }
  }
}

// Every section box and name lies inside the sections panel, the last row clear of its bottom
// edge: scaled to 120 or 144 dots per inch, a name flush with the edge had its descenders drawn
// over the panel's border.
TEST(MainWindowLayout, SectionRowsSitInsideTheirPanel) {
  const PixelRect* sections = nullptr;
  for (const MainPanel& panel : MainWindowPanels())
    if (panel.heading && std::wstring(panel.heading) == L"Registry sections") sections = &panel.place;
  ASSERT_NE(sections, nullptr);
  for (int i = 0; i < kRegistrySectionCount; ++i) {
    for (const PixelRect& r : {SectionBoxPlace(i), SectionLabelPlace(i)}) {
      EXPECT_GE(r.x, sections->x) << i;
      EXPECT_LE(r.right(), sections->right()) << i;
      EXPECT_GE(r.y, sections->y) << i;
      // Each row must end at least 4 pixels above the panel's bottom edge, not merely inside it.
      EXPECT_LE(r.bottom() + 4, sections->bottom()) << i;
    }
  }
  // The panels themselves do not touch.
  const std::vector<MainPanel>& panels = MainWindowPanels();
  // Panels use the same strict test, so neighbouring panels may share an edge but not an area.
  for (std::size_t a = 0; a < panels.size(); ++a)
    for (std::size_t b = a + 1; b < panels.size(); ++b) {
      const PixelRect &p = panels[a].place, &q = panels[b].place;
      EXPECT_FALSE(p.x < q.right() && q.x < p.right() && p.y < q.bottom() && q.y < p.bottom()) << a << " " << b;
    }
}

}  // namespace orvane_test
