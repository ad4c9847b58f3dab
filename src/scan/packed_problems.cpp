/*
 * Stores problem records as runs of 16-bit units packed into large shared blocks, rather than as
 * one CError each. Append encodes a record into scratch_ with Writer, copies it into room that
 * Reserve takes at the end of the last block, and indexes it in starts_. Read and SectionAt decode
 * it with Reader in the same field order. Root names and titles repeat across records, so up to
 * 4096 distinct ones are kept once in shared_ and referred to by number. A reason stores each
 * field it quotes as a one-unit mark.
 */
#include "scan/packed_problems.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace orvane {

namespace {

constexpr std::size_t kBlockUnits = std::size_t{1} << 18;  // 512 KB of UTF-16
// This id is written in place of a shared-text number when the text is stored in the record
// itself.
constexpr std::uint32_t kNotShared = 0xFFFFFFFFu;
constexpr std::size_t kMaxShared = 4096;  // beyond that, texts are stored with their record

// Marks in a packed reason: kFieldMark + n quotes field n; kLiteralMark makes the unit after
// it literal, for the rare text that itself holds a unit of the mark range.
constexpr char16_t kFieldMark = 0xE000;
// Units from kFieldMark to kLiteralMark form the mark range. Only kFieldMark + 1 to + 6 are
// written as field marks.
constexpr char16_t kLiteralMark = 0xE0FF;
enum Field { kRootName = 1, kSubKey, kValueName, kValueData, kFilePath, kTitle, kFieldCount };

constexpr std::uint16_t kKeepEntry = 1;
constexpr std::uint16_t kPathIsValueData = 2;

using Quote = PackedProblems::Quote;

class Writer {
 public:
  // `quotes` is room the caller keeps from one record to the next.
  Writer(std::vector<char16_t>& out, std::vector<Quote>& quotes) : out_(out), quotes_(quotes) { out_.clear(); }

  // A number takes two units, low half first: 0x00012345 becomes 0x2345, 0x0001.
  void Number(std::uint32_t v) {
    out_.push_back(static_cast<char16_t>(v & 0xFFFF));
    out_.push_back(static_cast<char16_t>(v >> 16));
  }
  // Writes a length placeholder, then the units, then SetLength fills in the length: "ab" becomes
  // 2, 0, 'a', 'b'.
  void Text(std::wstring_view text) {
    const std::size_t at = out_.size();
    Number(0);
    Units(text, 0, text.size(), false);
    SetLength(at);
  }
  // The reason, with each quoted field replaced by its mark.
  void Reason(std::wstring_view reason, const std::array<std::wstring_view, kFieldCount>& fields) {
    std::vector<Quote>& quotes = quotes_;
    quotes.clear();
    // Longer fields first, equal lengths in field order: an insertion sort of six numbers,
    // which (unlike a library stable sort) needs no room of its own for every record.
    std::array<int, kFieldCount - 1> order{};
    // order ends as field numbers 1 to 6 sorted by descending length. Ties keep field order
    // because a field shifts only past a strictly shorter neighbour.
    for (int i = 0; i < kFieldCount - 1; ++i) {
      int at = i;
      for (; at > 0 && fields[order[at - 1]].size() < fields[i + 1].size(); --at) order[at] = order[at - 1];
      order[at] = i + 1;
    }
    for (int field : order) {
      std::wstring_view text = fields[field];
      // A mark is one unit, so quoting a one-unit field saves nothing, and an empty field would
      // match at every position.
      if (text.size() < 2) continue;
      // Longer fields claim their matches first, so a shorter match inside them is skipped. With
      // Soft\X as both SubKey and FilePath, "The key Soft\X is a empty registry key" gets one
      // SubKey mark.
      for (std::size_t pos = reason.find(text); pos != std::wstring::npos; pos = reason.find(text, pos)) {
        bool overlaps = std::any_of(quotes.begin(), quotes.end(), [&](const Quote& q) {
          return pos < q.pos + q.len && q.pos < pos + text.size();
        });
        if (overlaps) {
          ++pos;
          continue;
        }
        quotes.push_back({pos, text.size(), field});
        pos += text.size();
      }
    }
    std::sort(quotes.begin(), quotes.end(), [](const Quote& a, const Quote& b) { return a.pos < b.pos; });
    const std::size_t at = out_.size();
    Number(0);
    std::size_t done = 0;
    for (const Quote& q : quotes) {
      Units(reason, done, q.pos, true);
      out_.push_back(static_cast<char16_t>(kFieldMark + q.field));
      done = q.pos + q.len;
    }
    Units(reason, done, reason.size(), true);
    SetLength(at);
  }

 private:
  void SetLength(std::size_t at) {
    const std::size_t length = out_.size() - at - 2;
    out_[at] = static_cast<char16_t>(length & 0xFFFF);
    out_[at + 1] = static_cast<char16_t>(length >> 16);
  }
  // Each character takes one unit, or two when it needs a surrogate pair or, with escape set, a
  // literal mark before a unit in the mark range.
  void Units(std::wstring_view text, std::size_t from, std::size_t to, bool escape) {
    // At most two units a character: room for the worst case, then trimmed.
    const std::size_t old = out_.size();
    out_.resize(old + 2 * (to - from));
    char16_t* u = out_.data() + old;
    for (std::size_t i = from; i < to; ++i) {
      const std::uint32_t c = static_cast<std::uint32_t>(text[i]);
      if (c < kFieldMark) {
        *u++ = static_cast<char16_t>(c);
      } else if (c <= 0xFFFF) {
        if (escape && c <= kLiteralMark) *u++ = kLiteralMark;
        *u++ = static_cast<char16_t>(c);
      } else if (c <= 0x10FFFF) {
        *u++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        *u++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        *u++ = 0xFFFD;
      }
    }
    out_.resize(static_cast<std::size_t>(u - out_.data()));
  }

  std::vector<char16_t>& out_;
  std::vector<Quote>& quotes_;
};

class Reader {
 public:
  explicit Reader(const char16_t* at) : at_(at) {}

  std::uint32_t Number() {
    std::uint32_t v = static_cast<std::uint32_t>(at_[0]) | static_cast<std::uint32_t>(at_[1]) << 16;
    at_ += 2;
    return v;
  }
  void Text(std::wstring& out) {
    const std::uint32_t length = Number();
    out.clear();
    AppendUnits(out, at_, at_ + length);
    at_ += length;
  }
  std::uint16_t Unit() { return *at_++; }
  void Skip() { at_ += Number(); }
  void Reason(std::wstring& out, const std::array<const std::wstring*, kFieldCount>& fields) {
    const std::uint32_t length = Number();
    const char16_t* end = at_ + length;
    out.clear();
    const char16_t* run = at_;
    for (const char16_t* p = at_; p < end; ++p) {
      // Only units in the mark range stop the copy; every other unit stays in the current run.
      if (*p < kFieldMark || *p > kLiteralMark) continue;
      AppendUnits(out, run, p);
      if (*p == kLiteralMark) {
        // This steps past the literal mark, and the loop's own step then passes the escaped unit,
        // so that unit is never read as a mark.
        run = ++p;  // the next unit is text
      } else {
        out += *fields[*p - kFieldMark];
        run = p + 1;
      }
    }
    AppendUnits(out, run, end);
    at_ = end;
  }

 private:
  static void AppendUnits(std::wstring& out, const char16_t* from, const char16_t* to) {
    const std::size_t old = out.size();
    // With a 16-bit wchar_t the units already are the wide text. Otherwise a high surrogate
    // followed by a low one joins into one code point.
    if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
      out.append(reinterpret_cast<const wchar_t*>(from), static_cast<std::size_t>(to - from));
    } else {
      out.resize(old + static_cast<std::size_t>(to - from));
      wchar_t* w = out.data() + old;
      for (const char16_t* p = from; p < to; ++p) {
        std::uint32_t u = *p;
        // For example, D83D followed by DE00 gives 0x1F600; a lone surrogate is kept as its own
        // unit.
        if (u >= 0xD800 && u < 0xDC00 && p + 1 < to && p[1] >= 0xDC00 && p[1] < 0xE000) {
          u = 0x10000 + ((u - 0xD800) << 10) + (p[1] - 0xDC00u);
          ++p;
        }
        *w++ = static_cast<wchar_t>(u);
      }
      out.resize(static_cast<std::size_t>(w - out.data()));
    }
  }

  const char16_t* at_;
};

}  // namespace

std::uint32_t PackedProblems::Shared(std::wstring_view text, int slot) {
  // Problems come in runs of one title: comparing with the last costs less than a hash.
  LastShared& last = last_shared_[static_cast<std::size_t>(slot)];
  if (last.id != kNotShared && last.text == text) return last.id;
  auto found = shared_index_.find(text);
  if (found != shared_index_.end()) {
    last = {found->first, found->second};
    return found->second;
  }
  // Past 4096 distinct texts nothing more is shared, and the caller stores the text in the record
  // itself.
  if (shared_.size() >= kMaxShared) return kNotShared;
  const auto id = static_cast<std::uint32_t>(shared_.size());
  // Each text is held through a shared pointer, so its address stays the same as shared_ grows.
  shared_.push_back(std::make_shared<const std::wstring>(text));
  shared_index_.emplace(*shared_.back(), id);
  last = {*shared_.back(), id};
  return id;
}

char16_t* PackedProblems::Reserve(std::size_t units) {
  // A new block is also taken when the last one is owned elsewhere as well, so appends never write
  // into a block that another owner reads.
  if (blocks_.empty() || blocks_.back()->capacity - last_used_ < units || blocks_.back().use_count() != 1) {
    auto block = std::make_shared<Block>();
    block->capacity = std::max(units, kBlockUnits);
    block->units.reset(new char16_t[block->capacity]);
    blocks_.push_back(std::move(block));
    last_used_ = 0;
  }
  // The start packs the block index into the high 32 bits and the offset into the low 32.
  starts_.push_back(static_cast<std::uint64_t>(blocks_.size() - 1) << 32 | last_used_);
  char16_t* at = blocks_.back()->units.get() + last_used_;
  last_used_ += units;
  return at;
}

const char16_t* PackedProblems::Record(std::size_t index) const {
  const std::uint64_t start = starts_[index];
  return blocks_[start >> 32]->units.get() + (start & 0xFFFFFFFFu);
}

void PackedProblems::Append(const CError& e) {
  Append(ProblemFields{e.ErrorType, e.Section, e.KeepEntry, &e.Item, e.FilePath, e.Reason, e.ErrorTitle});
}

void PackedProblems::Append(const ProblemFields& e) {
  static const CRegistryItem kNoItem;
  const CRegistryItem& item = e.Item ? *e.Item : kNoItem;
  // When the file path equals the value data it is stored once, and the flag tells Read to copy it
  // from the data.
  const bool path_is_data = e.FilePath == item.ValueData;
  Writer w(scratch_, quotes_);
  w.Number(static_cast<std::uint32_t>(e.ErrorType));
  w.Number(static_cast<std::uint32_t>(e.Section));
  scratch_.push_back(static_cast<char16_t>((e.KeepEntry ? kKeepEntry : 0) | (path_is_data ? kPathIsValueData : 0)));
  w.Number(static_cast<std::uint32_t>(item.ValueType));
  w.Number(item.RootKey);
  w.Number(static_cast<std::uint32_t>(item.Reserved));
  int slot = 0;
  for (std::wstring_view text : {std::wstring_view(item.RootKeyName), e.ErrorTitle}) {
    const std::uint32_t id = Shared(text, slot++);
    w.Number(id);
    if (id == kNotShared) w.Text(text);
  }
  w.Text(item.SubKey);
  w.Text(item.ValueName);
  w.Text(item.ValueData);
  if (!path_is_data) w.Text(e.FilePath);
  // The reason goes last, so Read has already filled in every field it quotes.
  w.Reason(e.Reason, {std::wstring_view(), item.RootKeyName, item.SubKey, item.ValueName, item.ValueData, e.FilePath,
                      e.ErrorTitle});
  // The record is built in scratch_ first because its length is known only at the end; Reserve
  // then takes exactly that room.
  std::memcpy(Reserve(scratch_.size()), scratch_.data(), scratch_.size() * sizeof(char16_t));
}

void PackedProblems::Read(std::size_t index, CError& e) const {
  CRegistryItem& item = e.Item;
  Reader r(Record(index));
  e.ErrorType = static_cast<std::int32_t>(r.Number());
  e.Section = static_cast<std::int32_t>(r.Number());
  const std::uint16_t flags = r.Unit();
  e.KeepEntry = (flags & kKeepEntry) != 0;
  item.ValueType = static_cast<std::int32_t>(r.Number());
  item.RootKey = r.Number();
  item.Reserved = static_cast<std::int32_t>(r.Number());
  // Read follows Append's order field by field, so a change to one needs the same change to the
  // other. SectionAt also relies on the first two numbers.
  for (std::wstring* text : {&item.RootKeyName, &e.ErrorTitle}) {
    const std::uint32_t id = r.Number();
    if (id == kNotShared) {
      r.Text(*text);
    } else {
      *text = *shared_[id];
    }
  }
  r.Text(item.SubKey);
  r.Text(item.ValueName);
  r.Text(item.ValueData);
  if (flags & kPathIsValueData) {
    e.FilePath = item.ValueData;
  } else {
    r.Text(e.FilePath);
  }
  r.Reason(e.Reason, {nullptr, &item.RootKeyName, &item.SubKey, &item.ValueName, &item.ValueData, &e.FilePath,
                      &e.ErrorTitle});
}

std::int32_t PackedProblems::SectionAt(std::size_t index) const {
  Reader r(Record(index));
  r.Number();  // error type
  return static_cast<std::int32_t>(r.Number());
}

void PackedProblems::Clear() { *this = PackedProblems(); }  // gives the memory back

}  // namespace orvane
