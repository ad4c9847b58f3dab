/*
 * Fixed layout tables of the main window, in 96-dpi client pixels. Each list is built once into a
 * function-local static vector on its first call and returned by reference, so callers may keep
 * the reference. The section check boxes are worked out rather than listed: an identifier is
 * looked up by section index, a place is computed from the index, and each label is placed off its
 * box.
 */
#include "ui/logic/main_window_layout.h"

namespace orvane {
namespace {

// One identifier per section, in section order; SectionCheckBoxId indexes this array directly, so
// its caller keeps the section within 0 to kSectionCount - 1.
constexpr int kSectionBoxIds[kSectionCount] = {1018, 1007, 1009, 1010, 1011, 1008, 1012, 1015,
                                               1013, 1014, 1006, 1016, 1167, 1174, 1175, 1176,
                                               1177, 1178, 1179, 1192, 1180, 1182};

}  // namespace

const std::vector<MainButton>& MainWindowButtons() {
  using namespace main_ids;
  static const std::vector<MainButton> buttons = {
      {kScanNav, {32, 92, 181, 50}, ButtonArt::Navigation, L"Scan Registry", L"This is the scanning button."},
      {kSettings, {32, 152, 181, 50}, ButtonArt::Navigation, L"Settings", nullptr},
      {kRestore, {32, 212, 181, 50}, ButtonArt::Navigation, L"Restore Backups", nullptr},
      {kStartup, {32, 272, 181, 50}, ButtonArt::Navigation, L"Startup Manager", nullptr},
      {kCleaner, {30, 334, 181, 50}, ButtonArt::Navigation, L"Internet & Junk Cleaner", nullptr},
      {kUninstall, {32, 396, 181, 50}, ButtonArt::Navigation, L"Uninstall Manager", nullptr},
      {kLastResults, {559, 550, 113, 31}, ButtonArt::Action, L"Last Results", nullptr},
      {kScan, {679, 550, 113, 31}, ButtonArt::Action, L"Scan Now", nullptr},
      {kUpdate, {626, 51, 80, 31}, ButtonArt::Text, L"Update", nullptr},
      {kHelp, {790, 51, 80, 31}, ButtonArt::Text, L"Help", nullptr},
      {kMinimise, {845, 9, 24, 24}, ButtonArt::Minimise, L"", L"Minimise"},
      {kClose, {873, 9, 24, 24}, ButtonArt::Close, L"", L"Close"},
  };
  return buttons;
}

int SectionCheckBoxId(int section) { return kSectionBoxIds[section]; }

PixelRect SectionBoxPlace(int section) {
  // Registry sections fill two columns of rows 20 pixels apart from y 245: sections 0 to 6 at x
  // 370, and the rest at x 560, starting again at the top (section 9 lands at 560, 285). Sections
  // from kRegistrySectionCount on form a third column at x 740, counted from its own first
  // section.
  if (section >= kRegistrySectionCount) return {740, 245 + 20 * (section - kRegistrySectionCount), 13, 13};
  return {section <= 6 ? 370 : 560, 245 + 20 * (section % 7), 13, 13};
}

PixelRect SectionLabelPlace(int section) {
  // The label starts 20 pixels right of the box (7 past its 13-pixel side) and 2 pixels above it:
  // section 0's box at (370, 245) gives a label at (390, 243).
  PixelRect box = SectionBoxPlace(section);
  // 20 high rather than 21: rows are 20 apart, and overlapping labels would paint over
  // each other's edge.
  return {box.x + 20, box.y - 2, 160, 20};
}

const std::vector<MainLabel>& MainWindowLabels() {
  using namespace main_ids;
  static const std::vector<MainLabel> labels = {
      {kTitle, {18, 12, 200, 15}},          {kScanStatus, {277, 420, 413, 17}},
      {kLastScanDate, {277, 465, 200, 15}},
      {kProblemCount, {277, 495, 200, 21}}, {kStatusPicture, {480, 460, 210, 75}},
      {kVersion, {115, 533, 125, 13}},      {kUpdateStatus, {115, 572, 125, 13}},
  };
  return labels;
}

const std::vector<MainPanel>& MainWindowPanels() {
  static const std::vector<MainPanel> panels = {
      {{16, 84, 236, 544}, nullptr},                  // navigation column and version box
      {{350, 206, 390, 182}, L"Registry sections"},    // the 13 section boxes, a margin below the last
      {{262, 392, 443, 150}, L"Last scan"},            // status, date, count, picture
  };
  return panels;
}

// The sections panel {350, 206, 390, 182} gets its heading at {360, 210, 370, 18}.
PixelRect MainPanelHeadingPlace(const PixelRect& panel) { return {panel.x + 10, panel.y + 4, panel.w - 20, 18}; }

const std::vector<MainCaption>& MainWindowCaptions() {
  static const std::vector<MainCaption> captions = {
      {{40, 533, 70, 13}, L"Version:"},
      {{40, 572, 70, 13}, L"Updates:"},
  };
  return captions;
}

}  // namespace orvane
