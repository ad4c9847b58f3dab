/*
 * Maps each DownloadFailure to its sentence and to whether the release itself was refused, through
 * one table that Find searches in order. A value with no row gets an empty text and counts as not
 * refused.
 */
#include "update/download_failure.h"

namespace orvane {
namespace {

struct FailureText {
  DownloadFailure failure;
  bool refused;
  const wchar_t* text;
};

// Every enumerator has a row; refused is true for TooLarge and for SignatureMissing through
// HashMismatch, false for transfer, disk and abort failures.
constexpr FailureText kFailureTexts[] = {
    {DownloadFailure::None, false, L"The new version is installed."},
    {DownloadFailure::NoConnection, false, L"The update server could not be reached."},
    {DownloadFailure::TimedOut, false, L"The update server stopped answering."},
    {DownloadFailure::SizeUnreadable, false, L"The size of the new version could not be read."},
    {DownloadFailure::TooLarge, true, L"The new version is announced larger than 256 MiB; it was not downloaded."},
    {DownloadFailure::TransferFailed, false, L"The new version could not be downloaded."},
    {DownloadFailure::WrongSize, false, L"The download does not have the announced size."},
    {DownloadFailure::SignatureMissing, true, L"The new version carries no signature."},
    {DownloadFailure::SignatureWrong, true, L"The signature of the new version is not valid."},
    {DownloadFailure::ManifestMalformed, true, L"The signed manifest of the new version cannot be read."},
    {DownloadFailure::InstalledVersionUnknown, true,
     L"The installed version cannot be read, so no version can be judged newer."},
    {DownloadFailure::NotNewer, true, L"The offered version is not newer than the installed one."},
    {DownloadFailure::SizeMismatch, true, L"The announced size differs from the size the signed manifest names."},
    {DownloadFailure::HashMismatch, true, L"The download does not match the SHA-256 the signed manifest names."},
    {DownloadFailure::ReplaceFailed, false, L"The program file could not be replaced; the old one is kept."},
    {DownloadFailure::Aborted, false, L"The download was aborted."},
};

const FailureText* Find(DownloadFailure failure) {
  for (const FailureText& f : kFailureTexts)
    if (f.failure == failure) return &f;
  return nullptr;
}

}  // namespace

const wchar_t* DownloadFailureText(DownloadFailure failure) {
  const FailureText* f = Find(failure);
  // An empty string rather than null is returned for a value without a row.
  return f ? f->text : L"";
}

bool IsSignatureFailure(DownloadFailure failure) {
  // Decided apart from the table: HashMismatch is both a signature failure and a refused release,
  // while SizeMismatch and ManifestMalformed are only refused.
  return failure == DownloadFailure::SignatureMissing || failure == DownloadFailure::SignatureWrong ||
         failure == DownloadFailure::HashMismatch;
}

bool IsRefusedRelease(DownloadFailure failure) {
  const FailureText* f = Find(failure);
  return f && f->refused;
}

}  // namespace orvane
