#pragma once
// Why an update was not installed: one value per reason, each with the sentence the console
// tool prints and the main window shows.
#include <cstdint>

namespace orvane {

enum class DownloadFailure : std::uint8_t {
  None,
  NoConnection,             // no connection, or the server did not answer
  TimedOut,                 // the server stopped answering within the limits
  SizeUnreadable,           // the size file is missing, has no length or no number
  TooLarge,                 // the announced size is above kMaxProgramSize: nothing is downloaded
  TransferFailed,           // an error status, a broken transfer, or no memory for the download
  WrongSize,                // fewer or more bytes than announced
  SignatureMissing,         // no manifest or no signature beside it
  SignatureWrong,           // the manifest's signature is not the release key's
  ManifestMalformed,        // a signed manifest that is not in the exact format
  InstalledVersionUnknown,  // the running program's version text is no version number
  NotNewer,                 // the signed version is the installed one or older
  SizeMismatch,             // the announced size is not the size the manifest names
  HashMismatch,             // the downloaded bytes are not the ones the manifest names
  ReplaceFailed,            // the new file could not be put in place (the old one stays)
  Aborted,
};

const wchar_t* DownloadFailureText(DownloadFailure failure);

// True for a release that was refused as not authentic, too large or not newer: downloading
// it again gives the same answer. False for failures of the transfer or the disk.
bool IsRefusedRelease(DownloadFailure failure);

// True for a release whose signature, or the program's match with what was signed, failed:
// the bytes are thrown away, and fetching them again from the same server gives the same.
bool IsSignatureFailure(DownloadFailure failure);

}  // namespace orvane
