#include "scan/error_list.h"

namespace orvane {

CErrorListEx::CErrorListEx(const CErrorListEx& other) {
  std::lock_guard<std::mutex> lock(other.mutex_);
  items_ = other.items_;
  count_.store(items_.size());
}

CErrorListEx& CErrorListEx::operator=(const CErrorListEx& other) {
  if (this == &other) return *this;
  std::deque<CError> copy;
  {
    std::lock_guard<std::mutex> lock(other.mutex_);
    copy = other.items_;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  items_.swap(copy);
  count_.store(items_.size());
  return *this;
}

void CErrorListEx::Add(const CError& error) {
  std::lock_guard<std::mutex> lock(mutex_);
  items_.push_back(error);
  count_.store(items_.size(), std::memory_order_release);
}

void CErrorListEx::Add(CError&& error) {
  std::lock_guard<std::mutex> lock(mutex_);
  items_.push_back(std::move(error));
  count_.store(items_.size(), std::memory_order_release);
}

const CError& CErrorListEx::At(std::size_t index) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index >= items_.size()) throw std::invalid_argument("problem index out of range");
  return items_[index];
}

CError& CErrorListEx::At(std::size_t index) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index >= items_.size()) throw std::invalid_argument("problem index out of range");
  return items_[index];
}

void CErrorListEx::Clear() {
  std::deque<CError> old;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    old.swap(items_);
    count_.store(0, std::memory_order_release);
  }
  // old is destroyed here, outside the lock: each record removes its emptied folder.
}

CErrorListEx ErrorsOfSection(const CErrorListEx& list, std::int32_t section) {
  CErrorListEx result;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const CError& e = list.At(i);
    if (e.Section == section) result.Add(e);
  }
  return result;
}

}  // namespace orvane
