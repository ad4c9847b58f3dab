#pragma once
// What a scan reports while it runs, in this order: for each selected section SectionBegun,
// then ProblemFound and ScanProgress as they come, then SectionEnded; ScanCompleted when every
// section ran (never after a stop); ScanEnded last, always. The calls come from the scan's
// thread (Notice also from threads a checker starts); section and ordinal are those of the
// section under way.
#include <cstdint>
#include <string>

#include "core/notice_observer.h"

namespace orvane {

class ScanObserver : public virtual NoticeObserver {
 public:
  virtual void SectionBegun(std::int32_t section, std::int32_t ordinal) = 0;
  virtual void ProblemFound(std::int32_t section, std::int32_t ordinal) = 0;
  // The key or path being looked at. False when the report could not be made (no memory for
  // its text): the scan then ends without claiming it completed.
  virtual bool ScanProgress(const std::wstring& text) = 0;
  virtual void SectionEnded(std::int32_t section, std::int32_t ordinal) = 0;
  virtual void ScanCompleted() = 0;
  // The thread is about to end, whether the scan completed or not.
  virtual void ScanEnded() = 0;

 protected:
  ~ScanObserver() = default;
};

}  // namespace orvane
