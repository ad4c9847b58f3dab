/*
 * Finds fixture bytes compiled into the tests and applies .reg fixtures while recording how to
 * reverse them. Before writing, Apply notes each key's first missing path level, or the prior
 * state of each value in a key that exists. Undo puts the values back and then deletes the noted
 * trees.
 */
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include "base/utf16.h"

namespace orvane_test {
using namespace orvane;

std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
  // The table ends at the entry whose name is null.
  for (const EmbeddedFixture* f = kEmbeddedFixtures; f->name; ++f)
    if (name == f->name) return std::vector<std::uint8_t>(f->bytes, f->bytes + f->size);
  ADD_FAILURE() << "no fixture named " << name;
  return {};
}

void RegistrySeeder::Apply(const std::string& fixture_name) {
  RegFile file;
  std::wstring error;
  if (!ParseRegFile(FixtureBytes(fixture_name), &file, &error)) {
    ADD_FAILURE() << fixture_name << ": " << ToUtf8(error);
    return;
  }
  Apply(file);
}

void RegistrySeeder::Apply(const RegFile& file) {
  for (const auto& key : file.keys) {
    // The first missing level is where this fixture's own tree starts.
    std::wstring walked;
    // For the path A\B\C the prefixes A, A\B and A\B\C are tried in turn.
    std::size_t start = 0;
    while (start <= key.path.size()) {
      std::size_t slash = key.path.find(L'\\', start);
      walked = key.path.substr(0, slash);
      RegKeyHandle h = 0;
      if (reg_->OpenKey(key.root, walked, RegAccess::Read, &h) != kOk) {
        // A key marked for removal creates nothing, so no tree is noted for it.
        if (!key.remove) created_.emplace_back(key.root, walked);
        break;
      }
      reg_->CloseKey(h);
      if (slash == std::wstring::npos) {
        for (const auto& v : key.values) {
          SavedValue s{key.root, key.path, v.name, false, 0, {}};
          RegKeyHandle k = 0;
          if (reg_->OpenKey(key.root, key.path, RegAccess::Read, &k) == kOk) {
            // Values up to 1 << 20 bytes (1 MiB) are read back; existed stays false when the key
            // or the value is missing, so Undo deletes it.
            s.existed = reg_->QueryValue(k, v.name, 1 << 20, &s.type, &s.data) == kOk;
            reg_->CloseKey(k);
          }
          saved_.push_back(std::move(s));
        }
        break;
      }
      start = slash + 1;
    }
  }
  ApplyRegFile(*reg_, file);
}

void RegistrySeeder::Undo() {
  // Reverse order, so a value saved by two Apply calls ends with its earliest saved state.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    RegKeyHandle k = 0;
    if (reg_->OpenKey(it->root, it->path, RegAccess::ReadWrite, &k) != kOk) continue;
    if (it->existed) reg_->SetValue(k, it->name, it->type, it->data);
    else reg_->DeleteValue(k, it->name);
    reg_->CloseKey(k);
  }
  saved_.clear();
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) DeleteKeyTree(*reg_, it->first, it->second);
  created_.clear();
}

}  // namespace orvane_test
