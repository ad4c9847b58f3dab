#include "engine/support.h"

namespace orvane {

SystemLog SupportUseCase::BuildLog() const { return BuildSystemLog(ports_); }

SendLogResult SupportUseCase::SendLog(const std::wstring& email, const std::wstring& description,
                                      const std::wstring& marked_up_log) {
  return SendComputerLog(ports_, email, description, marked_up_log, SupportProductVersion(product_version_));
}

StatusResult SupportUseCase::QuerySolution() { return QueryStatus(ports_); }

SolutionQueue SupportUseCase::CheckSolution(const std::wstring& commands) const {
  return ParseSolutionScript(ports_, commands);
}

std::wstring SupportUseCase::RunSolution(const SolutionQueue& confirmed) { return RunCustomSolution(ports_, confirmed); }

}  // namespace orvane
