#pragma once
// The engine's side of "unresolvederrors.dat": the scan list moves to and from the file, and
// the main window hears of every change of IgnoredErrorsCount.
#include <cstdint>
#include <vector>

#include "repair/ignored_problems.h"

namespace orvane {

class CPelluraEngine;

// Moves every problem whose flag is false (one flag per problem, in list order; problems
// past the end of the flags count as unselected) from the scan list to the file.
std::int32_t IgnoreUnselectedProblems(CPelluraEngine& engine, const std::vector<bool>& selection);
// Moves every problem of the scan list.
std::int32_t IgnoreAllProblems(CPelluraEngine& engine);
// Deletes the file and sets IgnoredErrorsCount to 0 (after a scan that found nothing).
void ClearIgnoredProblems(CPelluraEngine& engine);
// Replaces the scan list by the file's problems (see LoadUnresolvedProblems).
LoadedProblems LoadIgnoredProblems(CPelluraEngine& engine);

}  // namespace orvane
