#pragma once
// What a repair reports, from its thread and in this order: RepairBegun, then for each
// problem RepairingItem and RepairProgress, then RepairCompleted, also after a stop. Notices tell of browser
// databases its cleaners had to skip.
#include <cstdint>
#include <string>

#include "core/notice_observer.h"

namespace orvane {

class RepairObserver : public virtual NoticeObserver {
 public:
  // `limit`: how many problems the repair was asked to handle.
  virtual void RepairBegun(std::int32_t limit) = 0;
  // The problem about to be repaired, as the progress window names it.
  virtual void RepairingItem(const std::wstring& display) = 0;
  // `handled`: problems handled so far, repaired or not.
  virtual void RepairProgress(std::int32_t handled) = 0;
  // `not_repaired`: problems that could not be repaired (0 when all were).
  virtual void RepairCompleted(std::int32_t not_repaired) = 0;

 protected:
  ~RepairObserver() = default;
};

}  // namespace orvane
