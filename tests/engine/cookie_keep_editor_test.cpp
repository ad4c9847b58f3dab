// The decisions of the "cookies to keep" window.
#include <gtest/gtest.h>

#include "ui/logic/cookie_keep_editor.h"

namespace orvane_test {
using namespace orvane;
using Result = CookieKeepEditor::AddResult;

// Hosts are trimmed, lower-cased and stripped of a leading dot, duplicates are dropped and text
// that is not a host is rejected. Changed compares the list with the one the editor was given, so
// undoing an addition makes it false again.
TEST(CookieKeepEditor, AddsNormalizedHostsOnceRemovesTheSelectedAndKnowsWhatChanged) {
  // "EXAMPLE.org" is a duplicate once lower-cased, and "bad host" holds a space, so only one entry
  // survives.
  CookieKeepEditor editor({L"example.org", L"EXAMPLE.org", L"bad host"});
  EXPECT_EQ(editor.Hosts(), (std::vector<std::wstring>{L"example.org"}));
  EXPECT_FALSE(editor.Changed());
  EXPECT_EQ(editor.Selection(), -1);
  EXPECT_FALSE(editor.RemoveSelected());

  // The trimmed, lower-cased host is appended and selected at index 1.
  EXPECT_EQ(editor.Add(L" Mail.Example.com "), Result::Added);
  EXPECT_EQ(editor.Selection(), 1);
  EXPECT_TRUE(editor.Changed());
  // Without its leading dot the host is already listed: the list stays as it is and the existing
  // entry becomes selected. The message quotes the normalized name.
  EXPECT_EQ(editor.Add(L".example.org"), Result::AlreadyListed);
  EXPECT_EQ(editor.Selection(), 0);
  EXPECT_EQ(CookieKeepEditor::AddMessage(Result::AlreadyListed, L".example.org"),
            L"\"example.org\" is already in the list.");
  EXPECT_EQ(editor.Add(L"two words"), Result::NotAHost);
  EXPECT_EQ(CookieKeepEditor::AddMessage(Result::NotAHost, L"two words"),
            L"Type a host name, such as example.org.");
  EXPECT_EQ(editor.Hosts(), (std::vector<std::wstring>{L"example.org", L"mail.example.com"}));

  // Removing the last entry selects the new last one; removing everything leaves no selection.
  editor.Select(1);
  // Removing index 1 selects the new last entry, index 0. The list again equals the one the editor
  // was given, so Changed is false.
  EXPECT_TRUE(editor.RemoveSelected());
  EXPECT_EQ(editor.Selection(), 0);
  EXPECT_FALSE(editor.Changed());  // back to what the setting holds
  EXPECT_TRUE(editor.RemoveSelected());
  EXPECT_EQ(editor.Selection(), -1);
  EXPECT_TRUE(editor.Hosts().empty());
  EXPECT_TRUE(editor.Changed());
  // Index 5 is past the end of the empty list, and the selection stays -1.
  editor.Select(5);
  EXPECT_EQ(editor.Selection(), -1);
}

}  // namespace orvane_test
