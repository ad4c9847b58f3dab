#pragma once
// Fixture files compiled into the tests, and a registry seeding that undoes itself.
#include <cstddef>
#include <string>
#include <vector>

#include "support/reg_file.h"
#include "platform/registry_port.h"

namespace orvane_test {

struct EmbeddedFixture {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
};
extern const EmbeddedFixture kEmbeddedFixtures[];

// The bytes of a fixture file; fails the test when there is none of that name.
std::vector<std::uint8_t> FixtureBytes(const std::string& name);

// Applies .reg fixtures and remembers how to undo them: keys it created are removed with
// their trees, values it changed in keys that existed get their old data back.
class RegistrySeeder {
 public:
  explicit RegistrySeeder(orvane::RegistryPort& reg) : reg_(&reg) {}
  ~RegistrySeeder() { Undo(); }
  void Apply(const std::string& fixture_name);
  void Apply(const orvane::RegFile& file);
  void Undo();

 private:
  struct SavedValue {
    orvane::RegKeyHandle root;
    std::wstring path, name;
    bool existed;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  };
  orvane::RegistryPort* reg_;
  std::vector<std::pair<orvane::RegKeyHandle, std::wstring>> created_;
  std::vector<SavedValue> saved_;
};

}  // namespace orvane_test
