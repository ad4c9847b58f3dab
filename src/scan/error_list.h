#pragma once
// The ordered problem list. The scan thread appends while the interface may read the count;
// elements are read only once the scan has ended.
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "scan/error.h"
#include "scan/packed_problems.h"

namespace orvane {

class CErrorListEx {
 public:
  CErrorListEx() = default;
  CErrorListEx(const CErrorListEx& other);
  CErrorListEx& operator=(const CErrorListEx& other);

  void Add(const CError& error);
  void Add(const ProblemFields& fields);
  // A copy of record index. Throws std::invalid_argument outside 0..Count()-1.
  CError At(std::size_t index) const;
  // The same into a record the caller keeps, whose texts keep their room from one read to
  // the next.
  void Read(std::size_t index, CError& out) const;
  std::size_t Count() const { return count_.load(std::memory_order_acquire); }
  // Whether a record in [first, end) belongs to `section`, without reading the records.
  bool HoldsSection(std::int32_t section, std::size_t first, std::size_t end) const;
  // Removes the records whose flag is set (later ones move up).
  void Remove(const std::vector<bool>& removed);
  void Clear();

 private:
  mutable std::mutex mutex_;
  PackedProblems items_;
  std::atomic<std::size_t> count_{0};
};

// Copies of the records of one section, in list order.
CErrorListEx ErrorsOfSection(const CErrorListEx& list, std::int32_t section);

}  // namespace orvane
