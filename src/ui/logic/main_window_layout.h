#pragma once
// The main window's controls: identifiers, places (client pixels at 96 dots per inch) and
// captions, in Tab order. The window scales every place by the screen's dots per inch.
#include <cstdint>
#include <vector>

#include "scan/sections.h"

namespace orvane {

struct PixelRect {
  int x, y, w, h;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
};

namespace main_ids {
constexpr int kScanNav = 1005, kScan = 1020, kSettings = 1001, kRestore = 1002, kStartup = 1028,
              kUninstall = 1239, kCleaner = 1251, kLastResults = 1052, kUpdate = 1021, kHelp = 1022,
              kMinimise = 1025, kClose = 1024;
// Labels and pictures the window sets from code (no command of their own).
constexpr int kTitle = 1100, kLastScanDate = 1101, kProblemCount = 1102, kStatusPicture = 1103,
              kVersion = 1104, kUpdateStatus = 1105, kScanStatus = 1106;
// Tray menu commands.
constexpr int kTrayOpen = 32774, kTrayScan = 32777, kTrayCheckUpdates = 32778, kTrayEnglish = 32781,
              kTrayStartYes = 32782, kTrayStartNo = 32783, kTrayExit = 32773, kTraySendLog = 32790,
              kTrayCustomSolution = 32791;
}  // namespace main_ids

// The main window's class name, by which tellomir.exe finds the running program.
constexpr wchar_t kMainWindowClass[] = L"OrvaneMainWindow";
// Its title, by which a second start finds the running program.
constexpr wchar_t kMainWindowTitle[] = L"Orvane";

constexpr int kMainWidth = 905;
constexpr int kMainHeight = 642;
constexpr int kHeaderHeight = 44;
constexpr int kToolBandHeight = 44;
constexpr int kCheckCell = 13;  // a section box's side
// A navigation button's caption starts right of its picture and keeps clear of its edge.
constexpr int kNavigationTextLeft = 22, kNavigationTextRightMargin = 6;

// How a button is drawn: one shape in several sizes.
enum class ButtonArt : std::uint8_t { Navigation, Action, Text, Minimise, Close };

struct MainButton {
  int id;
  PixelRect place;
  ButtonArt art;
  const wchar_t* caption;
  const wchar_t* tooltip;  // nullptr: none
};

// The buttons in Tab order.
const std::vector<MainButton>& MainWindowButtons();

// Section check boxes: identifiers from the window's template, index = section.
int SectionCheckBoxId(int section);
PixelRect SectionBoxPlace(int section);
PixelRect SectionLabelPlace(int section);

struct MainLabel {
  int id;
  PixelRect place;
};
const std::vector<MainLabel>& MainWindowLabels();

// Panels of the background picture and the headings the window writes on them.
struct MainPanel {
  PixelRect place;
  const wchar_t* heading;  // nullptr: none; written at the panel's top left
};
const std::vector<MainPanel>& MainWindowPanels();
// Where a panel's heading is written: inside its top, 10 pixels in from each side.
PixelRect MainPanelHeadingPlace(const PixelRect& panel);

// Fixed texts the window writes on its background beside a label.
struct MainCaption {
  PixelRect place;
  const wchar_t* text;
};
const std::vector<MainCaption>& MainWindowCaptions();

}  // namespace orvane
