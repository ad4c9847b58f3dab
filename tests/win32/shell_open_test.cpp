// Opening a file with the shell as a double click does: the verb "open" starts the program
// registered for the file's type, and a file nothing can open is reported as such.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "support/reg_file.h"
#include "support/test_env.h"

namespace orvane_test {
using namespace orvane;

TEST(ShellOpen, StartsTheProgramOfTheFileTypeAndRefusesWhatCannotBeOpened) {
  TestEnv& env = TestEnv::Get();
  env.Reset();
  // A file type of the test's own whose "open" copies the file beside itself.
  const std::string reg =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Classes\\.orvnopen]\r\n@=\"OrvaneTestOpen\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Classes\\OrvaneTestOpen\\shell\\open\\command]\r\n"
      "@=\"C:\\\\windows\\\\system32\\\\cmd.exe /c copy \\\"%1\\\" \\\"%1.opened\\\"\"\r\n";
  RegFile file;
  std::wstring error;
  ASSERT_TRUE(ParseRegFile(std::vector<std::uint8_t>(reg.begin(), reg.end()), &file, &error));
  RegistrySeeder seeder(env.registry());
  seeder.Apply(file);

  const std::wstring page = env.Scratch() + L"\\report.orvnopen";
  env.MakeFile(page, "page");
  ASSERT_TRUE(env.shell().OpenWithShell(page));
  const DWORD start = GetTickCount();
  while (!env.Exists(page + L".opened") && GetTickCount() - start < 20000) Sleep(50);
  EXPECT_TRUE(env.Exists(page + L".opened")) << "the registered program ran on the file";

  EXPECT_FALSE(env.shell().OpenWithShell(env.Scratch() + L"\\missing.orvnopen"));
  env.MakeFile(env.Scratch() + L"\\plain.orvnnothing", "x");
  EXPECT_FALSE(env.shell().OpenWithShell(env.Scratch() + L"\\plain.orvnnothing")) << "no program for the type";
  Sleep(200);  // the copy has ended before the scratch folder is cleared
  env.Reset();
}

}  // namespace orvane_test
