#pragma once
// Base of the repair, backup and restore tests: an engine without pauses, a clean backup
// root and data folder, a registry area and helpers to build problems and look at the store.
#include <memory>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "engine/engine.h"
#include "core/registry_key.h"
#include "base/text.h"
#include "base/utf16.h"
#include "support/reg_file.h"
#include "repair/backup_store.h"
#include "repair/restore.h"
#include "scan/error_line.h"
#include "support/engine_test.h"

namespace orvane_test {

class RepairTest : public EngineTest {
 protected:
  static constexpr orvane::RegKeyHandle kRoot = orvane::kHkeyCurrentUser;
  const std::wstring kKey = L"Software\\OrvaneTest\\Repair";

  RepairTest() {
    clock.seconds = 1369146720;  // Tuesday, May 21, 2013 14:32 UTC: runs are named 20130521_143200_<maker>
    CleanUp();
    engine_ = std::make_unique<orvane::CPelluraEngine>(ports, no_pacing_);
  }
  ~RepairTest() override {
    engine_.reset();
    CleanUp();
  }

  orvane::CPelluraEngine& engine() { return *engine_; }
  std::wstring Root() { return orvane::BackupRoot(files()); }
  std::wstring Dir() { return env().Scratch(); }

  // Problems as the scans build them.
  orvane::CError ValueProblem(int section, const std::wstring& name, const std::wstring& data,
                              std::int32_t type = orvane::kRegSz, const std::wstring& subkey = L"") {
    orvane::CError e;
    e.ErrorType = 1;
    e.Section = section;
    e.KeepEntry = section == 0 || section == 1 || section == 5 || section == 8;
    e.FilePath = data;
    e.Reason = L"The value in " + kKey + L"  contains an invalid path " + data;
    e.ErrorTitle = L"The file is missing or invalid.";
    e.Item.RootKey = kRoot;
    e.Item.RootKeyName = L"HKEY_CURRENT_USER";
    e.Item.SubKey = subkey.empty() ? kKey : subkey;
    e.Item.ValueName = name;
    e.Item.ValueData = data;
    e.Item.ValueType = type;
    return e;
  }
  orvane::CError KeyProblem(int section, const std::wstring& subkey) {
    orvane::CError e;
    e.ErrorType = 2;
    e.Section = section;
    e.FilePath = subkey;
    e.Reason = L"The key " + subkey + L" is a empty registry key";
    e.ErrorTitle = L"Empty Registry Key.";
    e.Item.RootKey = kRoot;
    e.Item.RootKeyName = L"HKEY_CURRENT_USER";
    e.Item.SubKey = subkey;
    return e;
  }
  orvane::CError FileProblem(int section, const std::wstring& path) {
    orvane::CError e;
    e.ErrorType = section == 16 ? 3 : 0;
    e.Section = section;
    e.FilePath = path;
    e.Reason = L"The target file for " + path + L" file";
    e.ErrorTitle = L"Temp Clean";
    return e;
  }

  // Registry helpers under the test key.
  void SetValue(const std::wstring& name, std::uint32_t type, const std::vector<std::uint8_t>& data,
                const std::wstring& subkey = L"") {
    orvane::RegistryKey key;
    ASSERT_EQ(key.Create(reg(), kRoot, subkey.empty() ? kKey : subkey), orvane::kOk);
    ASSERT_EQ(reg().SetValue(key.Handle(), name, type, data), orvane::kOk);
  }
  void SetText(const std::wstring& name, const std::wstring& text, std::uint32_t type = orvane::kRegSz,
               const std::wstring& subkey = L"") {
    SetValue(name, type, orvane::EncodeUtf16le(text, true), subkey);
  }
  void SetDword(const std::wstring& name, std::uint32_t n) {
    SetValue(name, orvane::kRegDword, {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)});
  }
  void MakeKey(const std::wstring& subkey) {
    orvane::RegistryKey key;
    ASSERT_EQ(key.Create(reg(), kRoot, subkey), orvane::kOk);
  }
  bool KeyExists(const std::wstring& subkey) {
    orvane::RegistryKey key;
    return key.Open(reg(), kRoot, subkey, orvane::RegAccess::Read) == orvane::kOk;
  }
  // Type and bytes of a value; type 0 and nothing when it is missing.
  std::pair<std::uint32_t, std::vector<std::uint8_t>> Value(const std::wstring& name, const std::wstring& subkey = L"") {
    return ValueAt(kRoot, subkey.empty() ? kKey : subkey, name);
  }
  std::pair<std::uint32_t, std::vector<std::uint8_t>> ValueAt(orvane::RegKeyHandle root, const std::wstring& subkey,
                                                              const std::wstring& name) {
    orvane::RegistryKey key;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    if (key.Open(reg(), root, subkey, orvane::RegAccess::Read) != orvane::kOk) return {0, {}};
    if (key.ReadRaw(name, 1 << 16, &type, &data) != orvane::kOk) return {0, {}};
    return {type, data};
  }

  std::string FileText(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    if (files().ReadFile(path, &bytes) != orvane::kOk) return "<missing>";
    return std::string(bytes.begin(), bytes.end());
  }
  // The records of an index file, terminators removed.
  std::vector<std::wstring> Records(const std::wstring& index_path) {
    std::wstring text;
    if (!orvane::ReadDataFile(files(), index_path, &text)) return {};
    return orvane::SplitRecords(text);
  }
  std::wstring SetPath(const std::wstring& name) { return Root() + L"\\" + name; }
  // A set of the kind in a run of its own, as a repair opens it.
  orvane::BackupSet OpenSet(const std::wstring& kind) {
    orvane::BackupRun run(orvane::BackupMaker::Repair);
    return orvane::OpenBackupSet(files(), clock, run, kind);
  }
  // Where the first repair of a test puts its set of the kind (without ".dat").
  std::wstring RunSet(const std::wstring& kind) { return SetPath(L"20130521_143200_Repair_" + kind); }

  // Repairs these problems as the repair window would, and waits for the end.
  void Repair(const std::vector<orvane::CError>& problems) {
    engine().ScanList().Clear();
    for (const auto& p : problems) engine().ScanList().Add(p);
    engine().Repair().Start(static_cast<std::int32_t>(problems.size()), observer);
    engine().Repair().Wait();
  }
  const orvane::RepairOutcome& Outcome() { return engine().Repair().Thread()->Outcome(); }

  orvane::NoPacing no_pacing_;

 private:
  void CleanUp() {
    orvane::DeleteFolderTree(files(), orvane::BackupRoot(files()));
    files().SetAttributes(orvane::BackupRoot(files()), orvane::kAttrNormal);
    files().RemoveFile(orvane::BackupRoot(files()));  // a test may leave a file of that name
    orvane::DeleteKeyTree(reg(), kRoot, L"Software\\OrvaneTest");
  }

  std::unique_ptr<orvane::CPelluraEngine> engine_;
};

}  // namespace orvane_test
