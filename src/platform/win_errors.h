#pragma once
// Result codes of the ports. They carry the Win32 numbers so that adapters pass results
// through unchanged and the in-memory ports answer exactly as Windows does.
#include <cstdint>

namespace orvane {

using Status = std::int32_t;

constexpr Status kOk = 0;
constexpr Status kFileNotFound = 2;
constexpr Status kPathNotFound = 3;
constexpr Status kAccessDenied = 5;
constexpr Status kInvalidHandle = 6;
constexpr Status kNotSameDevice = 17;
constexpr Status kSharingViolation = 32;
constexpr Status kFileExists = 80;
constexpr Status kInvalidParameter = 87;
constexpr Status kDiskFull = 112;
constexpr Status kInvalidName = 123;  // a character no file name may hold
constexpr Status kDirectoryNotEmpty = 145;
constexpr Status kAlreadyExists = 183;
constexpr Status kMoreData = 234;
constexpr Status kNoMoreItems = 259;
constexpr Status kNotADirectory = 267;  // a folder was asked for and a file found
// The path leads through a link (junction or symbolic link), or the file system names what
// it opened differently from the path: a folder on the way was swapped for a link.
constexpr Status kLinkRefused = 681;  // ERROR_STOPPED_ON_SYMLINK
constexpr Status kTooManyLinks = 1142;  // a file that other names (hard links) share
// A folder of the program's own that someone else made or owns.
constexpr Status kNotOwnFolder = 1307;  // ERROR_INVALID_OWNER

}  // namespace orvane
