#pragma once
// Compact storage for the records of a problem list. A scan can list hundreds of thousands of
// problems, and a record held as a CError costs seven separately allocated wide strings, most
// of them repeating each other (the reason quotes the location and the value). Here each record
// is packed as UTF-16 code units into large shared blocks: titles and root names are stored once
// per list, a file path equal to the value data is not stored again, and the reason keeps only
// its own words, with marks where it quotes another field of the record.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scan/error.h"

namespace orvane {

// The parts of a new record, for callers that build them in buffers of their own.
struct ProblemFields {
  std::int32_t ErrorType = 0;
  std::int32_t Section = 0;
  bool KeepEntry = false;
  const CRegistryItem* Item = nullptr;  // none: an empty item
  std::wstring_view FilePath, Reason, ErrorTitle;
};

class PackedProblems {
 public:
  // Where a reason quotes another field of its record; used while a record is packed.
  struct Quote {
    std::size_t pos, len;
    int field;
  };

  void Append(const CError& error);
  void Append(const ProblemFields& fields);
  // Fills every field of out from record index (0..Size()-1, unchecked).
  void Read(std::size_t index, CError& out) const;
  std::int32_t SectionAt(std::size_t index) const;
  std::size_t Size() const { return starts_.size(); }
  void Clear();

 private:
  // The shared text's number; `slot` tells the fields apart (0 the root name, 1 the title).
  std::uint32_t Shared(std::wstring_view text, int slot);
  char16_t* Reserve(std::size_t units);
  const char16_t* Record(std::size_t index) const;

  // Records are never changed once written, so a copy of the store shares its blocks. A store
  // appends only to a block no copy shares: past its own records a shared block is left alone.
  struct Block {
    std::unique_ptr<char16_t[]> units;
    std::size_t capacity = 0;
  };
  std::vector<std::shared_ptr<const Block>> blocks_;
  std::size_t last_used_ = 0;          // units of the last block that hold this store's records
  std::vector<std::uint64_t> starts_;  // block number << 32 | offset in the block
  std::vector<std::shared_ptr<const std::wstring>> shared_;  // titles and root names, each once; copies share them
  std::unordered_map<std::wstring_view, std::uint32_t> shared_index_;  // views of shared_
  struct LastShared {
    std::wstring_view text;  // a view of shared_
    std::uint32_t id = 0xFFFFFFFFu;
  };
  std::array<LastShared, 2> last_shared_{};  // per slot, the text last looked up
  std::vector<char16_t> scratch_;              // one record while it is packed
  std::vector<Quote> quotes_;                  // where its reason quotes its other fields
};

}  // namespace orvane
