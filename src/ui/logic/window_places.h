#pragma once
// Where the flow, tool and support windows put their controls and the texts of their
// background pictures: client pixels at 96 dots per inch, which the windows scale. The main
// window's table is main_window_layout.h; the list windows' tables sit beside their
// presenters (restore_window.h, startup_window.h, uninstall_window.h).
#include "ui/logic/main_window_layout.h"

namespace orvane {

// Height of the header band most flow windows draw.
constexpr int kFlowBandHeight = 70;

namespace download_places {
constexpr PixelRect kPanel{40, 190, 371, 128};
constexpr PixelRect kTitle{50, 30, 181, 21};
// 25 pixels wider than the bar: the sentence in bold needs them with the fonts Wine offers.
constexpr PixelRect kExplanation{50, 90, 375, 21};
constexpr PixelRect kBar{50, 150, 350, 21};
// The four rows below the bar: caption left, value right, 30 apart.
constexpr int kFirstRowY = 200, kRowStep = 30;
constexpr PixelRect CaptionAt(int y) { return {50, y, 120, 21}; }
constexpr PixelRect ValueAt(int y) { return {250, y, 120, 21}; }
constexpr PixelRect kAbort{340, 340, 81, 21};
}  // namespace download_places

namespace repair_progress_places {
constexpr PixelRect kPanel{40, 150, 371, 92};
constexpr PixelRect kTitle{50, 30, 181, 21};
constexpr PixelRect kExplanation{50, 85, 350, 21};
constexpr PixelRect kItem{50, 160, 351, 30};
constexpr PixelRect kBar{50, 210, 351, 21};
constexpr PixelRect kAbort{340, 350, 81, 21};
}  // namespace repair_progress_places

namespace scan_progress_places {
// The sections' panel runs this far beyond their first and last rows, across the window.
constexpr int kPanelLeft = 20, kPanelWidth = 482, kPanelMargin = 8;
constexpr PixelRect kTitle{50, 30, 300, 21};
constexpr PixelRect kSubtitle{50, 90, 460, 21};
constexpr PixelRect kItem{50, 110, 420, 21};
constexpr PixelRect kBar{50, 130, 420, 21};
constexpr PixelRect kStatus{50, 151, 420, 18};
constexpr PixelRect kStop{415, 398, 81, 21};
}  // namespace scan_progress_places

namespace scan_results_places {
constexpr PixelRect kPanel{39, 155, 456, 204};
constexpr PixelRect kSectionHeading{65, 158, 130, 22};
constexpr PixelRect kDetailsHeading{184, 158, 60, 22};
constexpr PixelRect kProblemsHeading{255, 158, 66, 22};
constexpr PixelRect kSeverityHeading{332, 158, 145, 22};
constexpr PixelRect kFoundCaption{50, 373, 265, 21};
constexpr PixelRect kHeadingBand{40, 95, 454, 31};
constexpr PixelRect kTitle{50, 30, 181, 21};
constexpr PixelRect kHeading{100, 100, 351, 21};
constexpr PixelRect kCount{320, 373, 181, 21};
constexpr PixelRect kList{40, 182, 454, 176};
constexpr PixelRect kRepair{370, 410, 121, 21};
constexpr PixelRect kReport{275, 410, 90, 21};
}  // namespace scan_results_places

namespace section_results_places {
constexpr PixelRect kPanel{49, 139, 432, 254};
constexpr PixelRect kTitle{50, 30, 420, 45};
constexpr PixelRect kCount{50, 100, 420, 21};
constexpr PixelRect kHint{50, 118, 420, 21};
constexpr PixelRect kList{50, 140, 430, 252};
// The current item's path or reason, whole, in up to four lines under the list.
constexpr PixelRect kDetails{50, 398, 430, 56};
constexpr PixelRect kSave{300, 462, 81, 21};
constexpr PixelRect kCancel{400, 462, 81, 21};
}  // namespace section_results_places

namespace repair_summary_places {
constexpr int kHeaderHeight = 66;
constexpr PixelRect kHeadingBar{40, 74, 440, 26};
constexpr PixelRect kSummaryBar{40, 386, 440, 26};
// The ruled line under a row whose name ends at `row_bottom`.
constexpr PixelRect RuleUnder(int row_bottom) { return {40, row_bottom - 2, 440, 1}; }
constexpr PixelRect kTitle{50, 30, 300, 24};
constexpr PixelRect kSectionHeading{50, 74, 200, 26};
constexpr PixelRect kErrorsHeading{270, 74, 70, 26};
constexpr PixelRect kCleanedHeading{350, 74, 70, 26};
constexpr PixelRect kIgnoredHeading{420, 74, 60, 26};
constexpr PixelRect kSummaryHeading{50, 386, 200, 26};
constexpr PixelRect kTotalFound{270, 390, 60, 21};
constexpr PixelRect kTotalRepaired{350, 390, 60, 21};
constexpr PixelRect kTotalIgnored{420, 390, 60, 21};
// The names get the room up to the first number, so none is cut.
constexpr int kNameMinWidth = 210;
constexpr PixelRect kNote{50, 415, 340, 21};
constexpr PixelRect kClose{400, 415, 81, 21};
}  // namespace repair_summary_places

namespace no_error_places {
constexpr int kHeaderHeight = 20;
constexpr PixelRect kText{20, 32, 374, 22};
constexpr PixelRect kNote{20, 62, 374, 60};
constexpr PixelRect kSendLog{164, 150, 130, 21};
constexpr PixelRect kCancel{304, 150, 90, 21};
}  // namespace no_error_places

namespace cookie_keep_places {
constexpr int kHeaderHeight = 66;
constexpr PixelRect kTitle{40, 30, 340, 24};
constexpr PixelRect kIntro{40, 74, 360, 34};
constexpr PixelRect kHostCaption{40, 292, 250, 18};
constexpr PixelRect kList{40, 112, 360, 172};
constexpr PixelRect kHost{40, 312, 270, 24};
constexpr PixelRect kAdd{320, 312, 80, 24};
constexpr PixelRect kMessage{40, 338, 360, 18};
constexpr PixelRect kRemove{40, 364, 80, 24};
constexpr PixelRect kSave{230, 364, 80, 24};
constexpr PixelRect kCancel{320, 364, 80, 24};
}  // namespace cookie_keep_places

// The cleaner window's boxes are in cleaner_choice.h; these are the rest of it.
namespace cleaner_places {
constexpr int kHeaderHeight = 66;
constexpr PixelRect kBrowserPanel{40, 115, 465, 40};
constexpr PixelRect kSectionPanel{40, 175, 465, 112};
constexpr PixelRect kTitle{50, 30, 400, 24};
constexpr PixelRect kIntro{50, 80, 440, 24};
constexpr PixelRect kBrowserLabel{50, 125, 70, 21};
constexpr PixelRect kScan{380, 400, 113, 31};
}  // namespace cleaner_places

namespace custom_solution_places {
constexpr int kHeaderHeight = 66;
constexpr PixelRect kTitle{20, 20, 320, 28};
constexpr PixelRect kStatusLabel{20, 78, 200, 20};
constexpr PixelRect kStatus{20, 100, 488, 48};
constexpr PixelRect kInstructionsLabel{20, 154, 200, 20};
constexpr PixelRect kInstructions{20, 176, 488, 210};
constexpr PixelRect kCancel{280, 400, 90, 21};
// Wider than its 118 pixels of old: the caption stays whole in the fonts Wine stands in with.
constexpr PixelRect kRun{378, 400, 130, 21};
}  // namespace custom_solution_places

namespace send_log_places {
constexpr int kHeaderHeight = 66;
constexpr PixelRect kTitle{20, 20, 320, 28};
constexpr PixelRect kIntro{20, 74, 480, 18};
constexpr PixelRect kLog{20, 94, 480, 118};
constexpr PixelRect kNote{20, 218, 480, 44};
constexpr PixelRect kNameLabel{20, 270, 84, 21};
constexpr PixelRect kName{110, 270, 390, 21};
constexpr PixelRect kEmailLabel{20, 297, 84, 21};
constexpr PixelRect kEmail{110, 297, 390, 21};
constexpr PixelRect kDescriptionLabel{20, 324, 84, 21};
constexpr PixelRect kDescription{110, 324, 390, 70};
constexpr PixelRect kSend{300, 408, 100, 21};
constexpr PixelRect kCancel{410, 408, 90, 21};
}  // namespace send_log_places

// The settings window's labels and boxes are in settings_form.h; these are the rest of it.
namespace settings_places {
constexpr int kHeaderHeight = 66;
constexpr PixelRect kPanels[] = {{40, 92, 475, 110}, {40, 214, 475, 58}, {40, 274, 475, 80}, {40, 354, 475, 34}};
constexpr PixelRect kViewReports{130, 218, 120, 21};
constexpr PixelRect kCookiesToKeep{45, 400, 150, 21};
constexpr PixelRect kLanguage{130, 244, 100, 21};
constexpr PixelRect kScheduleKind{150, 280, 100, 21};
constexpr PixelRect kTime{340, 280, 60, 21};
constexpr PixelRect kSave{240, 400, 81, 21};
constexpr PixelRect kCancel{340, 400, 81, 21};
}  // namespace settings_places

}  // namespace orvane
