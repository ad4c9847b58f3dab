#pragma once
// What the main window shows for the setting IgnoredErrorsCount: the problem-count text, its
// colour and which status picture (healthy, or a severity level by count).
#include <cstdint>
#include <string>

namespace orvane {

enum class StatusPicture : std::uint8_t { Unchanged, Healthy, Level1, Level2, Level3, Level4, Level5 };

struct ProblemStatus {
  std::wstring text;       // "0 errors", "%s errors"
  std::uint32_t colour;    // 0x00BBGGRR, as a COLORREF
  StatusPicture picture;
};

ProblemStatus ProblemStatusFor(const std::wstring& ignored_errors_count);

// What a screen reader says of the status picture: "Status: no errors", "Status: severity 3 of 5".
std::wstring StatusPictureName(StatusPicture picture);

}  // namespace orvane
