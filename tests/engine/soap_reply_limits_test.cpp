// A service reply is read within limits on its nodes and nesting, with the system's reader
// under Wine and expat natively: a reply beyond them is a clear failure, not a tree that
// takes the memory or a nesting whose teardown takes the stack.
#include <gtest/gtest.h>

#include <string>

#include "support/soap_call.h"
#include "support/test_env.h"

namespace orvane_test {
using namespace orvane;

namespace {

std::string Reply(const std::string& inside) {
  return "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body><OpResponse xmlns='urn:t'>"
         "<R>1</R>" + inside + "</OpResponse></e:Body></e:Envelope>";
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

TEST(SoapReplyLimitsTest, RepliesBeyondTheNodeOrDepthLimitFailClearly) {
  struct Case {
    const char* name;
    std::string inside;
    const wchar_t* failure;  // nullptr: read
  };
  // The envelope around the pieces holds 7 nodes (4 elements, 2 namespace declarations and
  // the text of <R>).
  const Case cases[] = {
      {"elements within the limit", Repeat("<x/>", 9000), nullptr},
      {"elements beyond the limit", Repeat("<x/>", 10000), L"more than 10000 nodes"},
      {"attributes count", Repeat("<x a='1' b='2'/>", 3400), L"more than 10000 nodes"},
      {"attributes within the limit", Repeat("<x a='1'/>", 4900), nullptr},
      {"text nodes count", Repeat("<x/>t", 5000), L"more than 10000 nodes"},
      {"one long text is one node", std::string(200000, 'a'), nullptr},
      {"nesting within the limit", Repeat("<x>", 95) + Repeat("</x>", 95), nullptr},
      {"nesting beyond the limit", Repeat("<x>", 200) + Repeat("</x>", 200), L"more than 100 deep"},
      {"deep nesting that is not even closed", Repeat("<x>", 100000), L"deep"},
  };
  TestEnv& env = TestEnv::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoapReply reply = ReadSoapReply(env.xml(), L"urn:t", L"Op", 200, Reply(c.inside));
    if (!c.failure) {
      EXPECT_EQ(SoapReply::Outcome::Answered, reply.outcome) << reply.error;
      EXPECT_EQ(L"1", reply.values[L"R"]);
      continue;
    }
    EXPECT_EQ(SoapReply::Outcome::Failed, reply.outcome);
    EXPECT_NE(std::wstring::npos, reply.error.find(L"the reply is not readable XML")) << reply.error;
    EXPECT_NE(std::wstring::npos, reply.error.find(c.failure)) << reply.error;
    EXPECT_TRUE(reply.values.empty());
  }
}

}  // namespace orvane_test
