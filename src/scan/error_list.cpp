/*
 * Wraps a PackedProblems store in a mutex and mirrors its size in an atomic, so Count reads
 * without the lock while the scan thread adds. Each change updates the store and then stores the
 * new size, both under the lock. Element reads decode one packed record into a CError under the
 * lock.
 */
#include "scan/error_list.h"

#include <algorithm>

namespace orvane {

CErrorListEx::CErrorListEx(const CErrorListEx& other) {
  std::lock_guard<std::mutex> lock(other.mutex_);
  items_ = other.items_;
  // Only the source is locked, because the new list is not yet visible to another thread.
  count_.store(items_.Size());
}

CErrorListEx& CErrorListEx::operator=(const CErrorListEx& other) {
  if (this == &other) return *this;
  // The source is copied under its own lock and installed under this one, so the two locks are
  // never held together.
  PackedProblems copy;
  {
    std::lock_guard<std::mutex> lock(other.mutex_);
    copy = other.items_;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  items_ = std::move(copy);
  count_.store(items_.Size(), std::memory_order_release);
  return *this;
}

void CErrorListEx::Add(const CError& error) {
  std::lock_guard<std::mutex> lock(mutex_);
  items_.Append(error);
  count_.store(items_.Size(), std::memory_order_release);
}

void CErrorListEx::Add(const ProblemFields& fields) {
  std::lock_guard<std::mutex> lock(mutex_);
  items_.Append(fields);
  count_.store(items_.Size(), std::memory_order_release);
}

CError CErrorListEx::At(std::size_t index) const {
  CError out;
  Read(index, out);
  return out;
}

void CErrorListEx::Read(std::size_t index, CError& out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The check is made under the same lock as the read, so the size cannot change between them.
  if (index >= items_.Size()) throw std::invalid_argument("problem index out of range");
  items_.Read(index, out);
}

bool CErrorListEx::HoldsSection(std::int32_t section, std::size_t first, std::size_t end) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::size_t i = first; i < end && i < items_.Size(); ++i)
    if (items_.SectionAt(i) == section) return true;
  return false;
}

void CErrorListEx::Remove(const std::vector<bool>& removed) {
  // Keeping every record leaves the list as it is: no need to pack it again.
  if (std::find(removed.begin(), removed.end(), true) == removed.end()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  PackedProblems kept;
  CError record;
  for (std::size_t i = 0; i < items_.Size(); ++i) {
    // Flags past the end of the vector keep their records: with five records and three flags,
    // records 3 and 4 stay.
    if (i < removed.size() && removed[i]) continue;
    items_.Read(i, record);
    kept.Append(record);
  }
  items_ = std::move(kept);
  count_.store(items_.Size(), std::memory_order_release);
}

void CErrorListEx::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  items_.Clear();
  count_.store(0, std::memory_order_release);
}

CErrorListEx ErrorsOfSection(const CErrorListEx& list, std::int32_t section) {
  CErrorListEx result;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    CError e = list.At(i);
    if (e.Section == section) result.Add(e);
  }
  return result;
}

}  // namespace orvane
