#pragma once
// The personal solution a support engineer prepares: a script of commands "code%argument"
// separated by ";" that ends programs, deletes files, folders, registry values and libraries,
// and removes browser helper objects. The script is parsed into a queue of checked entries,
// the queue is described to the user in plain words, and only a queue the user confirmed is
// run. Everything the run deletes is first written to backup sets the restore window lists.
// Entries that would touch what Windows, installed programs or other users need are queued
// with the reason they are refused, listed as such, and left alone by the run, which checks
// every entry again when it comes to it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace orvane {

enum SolutionCode {
  kEndProcess = 1,
  kDeleteFile = 2,
  kDeleteFolder = 3,
  kDeleteRegistryValue = 4,
  kDeleteLibrary = 5,
  kRemoveHelperObject = 6,
};

struct SolutionEntry {
  int code = 0;
  std::uint32_t process_id = 0;  // kEndProcess
  std::wstring target;           // executable name, path, or the helper object's identifier
  std::wstring root, subkey, value;  // kDeleteRegistryValue
  std::wstring library;          // kRemoveHelperObject: its registered library; "" for none
  // Where a file, folder or library deletion acts: the place its path leads to, as the file
  // system names it ("" when refused or when there is nothing to act on).
  std::wstring place;
  // Why the entry is left as it is; "" when its change is made. For kRemoveHelperObject it
  // concerns the helper object itself, and library_refusal its library.
  std::wstring refusal;
  std::wstring library_refusal;

  // The queue's text form: "1;<id>;<name>", "4;<root>;<key>;<value>", "<code>;<target>".
  std::wstring Text() const;
};
using SolutionQueue = std::vector<SolutionEntry>;

extern const wchar_t kSolutionDone[];  // the closing message of an empty queue
extern const wchar_t kSolutionChangesHeading[];  // "These changes will be made:"
extern const wchar_t kSolutionRefusedHeading[];  // "These will not be done:"
extern const wchar_t kSolutionNotDone[];         // "will not be done"

// One change the queue asks for, as the user reads it ("Delete the folder C:\x and
// everything in it"), and why the run will leave it ("" when it will be made). The verdict
// is the queue's, which the run applies again when it comes to the entry.
struct SolutionChange {
  std::wstring change;
  std::wstring refusal;
};

// Checks each command against the machine and queues what exists, in script order.
SolutionQueue ParseSolutionScript(const Ports& ports, const std::wstring& script);
// Every change of the queue, in queue order.
std::vector<SolutionChange> ListSolutionChanges(const SolutionQueue& queue);
// What running the queue will do, for the user to confirm: the changes that will be made,
// then, apart, those that will not be done, each with its reason.
std::wstring DescribeSolution(const SolutionQueue& queue);
// Runs the queue and returns its log; an empty queue gives kSolutionDone.
std::wstring RunSolutionQueue(const Ports& ports, const SolutionQueue& queue);
// Runs the confirmed queue, then forgets the support case ("LogID", "Email").
std::wstring RunCustomSolution(const Ports& ports, const SolutionQueue& confirmed);

}  // namespace orvane
