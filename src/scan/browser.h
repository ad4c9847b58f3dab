#pragma once
// The browsers whose traces the privacy sections clean.
#include <string>
#include <vector>

namespace orvane {

// In the order their cleaners run; the number is the browser's place in the engine's
// BrowserSelection ("1" clean, "0" leave alone).
enum class Browser : int { InternetExplorer = 0, Firefox = 1, Chrome = 2 };
constexpr int kBrowserCount = 3;
constexpr Browser kBrowsers[kBrowserCount] = {Browser::InternetExplorer, Browser::Firefox, Browser::Chrome};

// The name notices use for the browser: "Internet Explorer", "Firefox", "Chrome".
const wchar_t* BrowserName(Browser browser);

// Whether a BrowserSelection ("1" or "0" per browser) selects the browser.
bool BrowserSelected(const std::vector<std::wstring>& selection, Browser browser);

}  // namespace orvane
