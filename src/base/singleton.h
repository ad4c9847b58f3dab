#pragma once
// One process-wide instance per class: the constructor records it, the destructor clears it.
#include <atomic>

namespace orvane {

template <typename T>
class CSingleton {
 public:
  static T* Instance() { return instance_.load(); }

 protected:
  CSingleton() { instance_.store(static_cast<T*>(this)); }
  ~CSingleton() {
    T* self = static_cast<T*>(this);
    instance_.compare_exchange_strong(self, nullptr);
  }
  CSingleton(const CSingleton&) = delete;
  CSingleton& operator=(const CSingleton&) = delete;

 private:
  static inline std::atomic<T*> instance_{nullptr};
};

}  // namespace orvane
