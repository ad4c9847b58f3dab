#pragma once
// The ordered problem list. The scan thread appends while the interface may read the count;
// elements are read only once the scan has ended.
#include <atomic>
#include <deque>
#include <mutex>
#include <stdexcept>

#include "scan/error.h"

namespace orvane {

class CErrorListEx {
 public:
  CErrorListEx() = default;
  CErrorListEx(const CErrorListEx& other);
  CErrorListEx& operator=(const CErrorListEx& other);

  void Add(const CError& error);
  void Add(CError&& error);
  // Throws std::invalid_argument outside 0..Count()-1.
  const CError& At(std::size_t index) const;
  CError& At(std::size_t index);
  std::size_t Count() const { return count_.load(std::memory_order_acquire); }
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<CError> items_;  // references stay valid while the list grows
  std::atomic<std::size_t> count_{0};
};

// Copies of the records of one section, in list order.
CErrorListEx ErrorsOfSection(const CErrorListEx& list, std::int32_t section);

}  // namespace orvane
