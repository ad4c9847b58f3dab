// The support use case as the send-log window uses it: what goes to the service.
#include <gtest/gtest.h>

#include "engine/support.h"
#include "platform/memory/memory_http.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

class SupportUseCaseTest : public EngineTest {};

// The service files a report under the product version as it knows it ("EN " and the
// version), with the address and the marked-up log the window kept.
TEST_F(SupportUseCaseTest, SentLogCarriesTheAddressTheLogAndTheServicesVersionText) {
  const std::wstring version = L"3.0.5";
  SupportUseCase support(ports, version);
  support.SendLog(L"ann@example.com", L"slow start", L"[processes] 12");
  const std::vector<HttpRequest> requests = static_cast<MemoryHttp&>(env().http()).Requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& body = requests[0].body;
  for (const char* part : {"EN 3.0.5", "ann@example.com", "slow start", "[processes] 12"}) {
    SCOPED_TRACE(part);
    EXPECT_NE(body.find(part), std::string::npos);
  }
}

}  // namespace orvane_test
