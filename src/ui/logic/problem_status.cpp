#include "ui/logic/problem_status.h"

#include <cwchar>
#include <string>

namespace orvane {
namespace {

// A green and a red that stay readable on the white status panel (pure green on white is not).
constexpr std::uint32_t kGreen = 0x00008000;  // RGB(0,128,0)
constexpr std::uint32_t kRed = 0x00090298;    // RGB(152,2,9), the palette's alert red

struct Band {
  long from;
  StatusPicture picture;
};

// Highest band first; the first whose lower bound the count reaches wins.
constexpr Band kBands[] = {
    {121, StatusPicture::Level5}, {91, StatusPicture::Level4}, {61, StatusPicture::Level3},
    {31, StatusPicture::Level2},  {1, StatusPicture::Level1},
};

}  // namespace

ProblemStatus ProblemStatusFor(const std::wstring& count) {
  if (count.empty() || count == L"0") return {L"0 errors", kGreen, StatusPicture::Healthy};
  ProblemStatus status{count + L" errors", kRed, StatusPicture::Unchanged};
  // Leading digits as the C library reads them; text that is not a positive number leaves
  // the picture as it was.
  long n = std::wcstol(count.c_str(), nullptr, 10);
  for (const Band& band : kBands) {
    if (n >= band.from) {
      status.picture = band.picture;
      break;
    }
  }
  return status;
}

std::wstring StatusPictureName(StatusPicture picture) {
  switch (picture) {
    case StatusPicture::Unchanged: return L"";
    case StatusPicture::Healthy: return L"Status: no errors";
    default: break;
  }
  const int level = static_cast<int>(picture) - static_cast<int>(StatusPicture::Level1) + 1;
  return L"Status: severity " + std::to_wstring(level) + L" of 5";
}

}  // namespace orvane
