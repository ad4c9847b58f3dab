#pragma once
// What the update check and the download report, each from its own thread.
#include <cstdint>

namespace orvane {

class UpdateObserver {
 public:
  // The check: the server has another version, or the same one; or no version could be learnt
  // (no connection, an error status, no version text, a time-out). A stopped check reports
  // nothing.
  virtual void UpdateAvailable() = 0;
  virtual void NoUpdate() = 0;
  virtual void CheckFailed() = 0;
  // The download, in this order: DownloadBegun with the size the signed manifest names,
  // DownloadProgress with the bytes received so far, DownloadDone when the transfer ended
  // well; then UpdateInstalled once the new program file is in place, or UpdateFailed for
  // any failure. An aborted download reports nothing further.
  virtual void DownloadBegun(std::uint64_t size) = 0;
  virtual void DownloadProgress(std::uint64_t received) = 0;
  virtual void DownloadDone() = 0;
  virtual void UpdateInstalled() = 0;
  virtual void UpdateFailed() = 0;

 protected:
  ~UpdateObserver() = default;
};

}  // namespace orvane
