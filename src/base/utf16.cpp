/*
 * Converts between std::wstring and UTF-16LE bytes or UTF-8 strings, whether wchar_t is 16 or 32
 * bits wide. Surrogate pairs are joined or split only when wchar_t is 16 bits. Encoders write
 * U+FFFD for any number that is no code point. FromUtf8 rejects a malformed sequence one byte at a
 * time, so it picks up again at the next byte, and the UTF-16 decoder reads whole units only,
 * ignoring an odd last byte.
 */
#include "base/utf16.h"

namespace orvane {
namespace {

void AppendCodePoint(std::wstring& out, std::uint32_t c) {
  // U+1F600 minus 0x10000 is 0xF600; its top bits 0x3D and low ten bits 0x200 are added to 0xD800
  // and 0xDC00, giving 0xD83D then 0xDE00.
  if (sizeof(wchar_t) == 2 && c >= 0x10000) {
    c -= 0x10000;
    out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<wchar_t>(c));
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeUtf16le(const std::wstring& text, bool with_null) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 2 + 2);
  AppendUtf16le(text, out);
  if (with_null) out.insert(out.end(), 2, 0);
  return out;
}

void AppendUtf16le(std::wstring_view text, std::vector<std::uint8_t>& out) {
  // One unit per character, except that 32-bit characters beyond the first plane take a
  // surrogate pair and those beyond U+10FFFF become U+FFFD. With 16-bit characters the units
  // are the characters themselves, paired surrogates or not.
  std::size_t at = out.size();
  // Sized first for one unit per character; each surrogate pair grows the buffer by two more
  // bytes, and `at` tracks the write position within it.
  out.resize(at + 2 * text.size());
  for (wchar_t ch : text) {
    auto c = static_cast<std::uint32_t>(ch);
    if (c >= 0x10000) {
      if (c > 0x10FFFF) {
        c = 0xFFFD;
      } else {
        out.resize(out.size() + 2);
        c -= 0x10000;
        std::uint32_t high = 0xD800 + (c >> 10);
        out[at++] = static_cast<std::uint8_t>(high & 0xFF);
        out[at++] = static_cast<std::uint8_t>(high >> 8);
        c = 0xDC00 + (c & 0x3FF);
      }
    }
    out[at++] = static_cast<std::uint8_t>(c & 0xFF);
    out[at++] = static_cast<std::uint8_t>(c >> 8);
  }
}

std::wstring DecodeUtf16le(const std::uint8_t* bytes, std::size_t size) {
  std::wstring out;
  out.reserve(size / 2);
  std::size_t units = size / 2;
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t u = bytes[2 * i] | (static_cast<std::uint32_t>(bytes[2 * i + 1]) << 8);
    // A high surrogate is joined only with a low surrogate right after it; otherwise each unit is
    // handled on its own below.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      std::uint32_t low = bytes[2 * i + 2] | (static_cast<std::uint32_t>(bytes[2 * i + 3]) << 8);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendCodePoint(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // Only 32-bit characters turn a lone surrogate into U+FFFD here; 16-bit text keeps the unit as
    // it is.
    if (sizeof(wchar_t) == 4 && u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
    out.push_back(static_cast<wchar_t>(u));
  }
  return out;
}

std::wstring DecodeRegistryString(const std::vector<std::uint8_t>& bytes) {
  std::wstring text = DecodeUtf16le(bytes);
  std::size_t nul = text.find(L'\0');
  // Everything from the first null on is dropped, so the bytes of "ab", a null and "xy" yield
  // "ab".
  if (nul != std::wstring::npos) text.resize(nul);
  return text;
}

void AppendUtf8(std::string& out, std::uint32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  // U+00E9 takes the two-byte branch and is written as 0xC3 then 0xA9.
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::uint32_t CodePointAt(const std::wstring& text, std::size_t i, std::size_t* used) {
  std::uint32_t c = static_cast<std::uint32_t>(text[i]);
  *used = 1;
  // `*used` stays 1 for 32-bit text, where no character needs a partner unit.
  if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
    std::uint32_t low = static_cast<std::uint32_t>(text[i + 1]);
    if (low >= 0xDC00 && low <= 0xDFFF) {
      *used = 2;
      return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  return c;
}

std::string ToUtf8(const std::wstring& text) {
  std::string out;
  AppendUtf8Text(out, text);
  return out;
}

void AppendUtf8Text(std::string& out, std::wstring_view text) {
  // Most texts (addresses, paths, titles) are ASCII: those units go out as they are.
  std::size_t at = out.size();
  out.resize(at + text.size());
  std::size_t i = 0;
  // The leading ASCII run is copied into space sized for the whole text; the buffer is then cut
  // back to that run, and the rest is appended one character at a time.
  for (; i < text.size() && static_cast<std::uint32_t>(text[i]) < 0x80; ++i) out[at + i] = static_cast<char>(text[i]);
  out.resize(at + i);
  for (; i < text.size(); ++i) {
    std::uint32_t c = static_cast<std::uint32_t>(text[i]);
    if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      std::uint32_t low = static_cast<std::uint32_t>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    AppendUtf8(out, c);
  }
}

std::wstring FromUtf8(const std::string& text) {
  std::wstring out;
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    std::uint32_t c;
    int extra;
    if (b < 0x80) { c = b; extra = 0; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
    else { AppendCodePoint(out, 0xFFFD); ++i; continue; }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      // The bounds check comes before the read, so a sequence cut off at the end reads nothing
      // past it and counts as malformed.
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) { ok = false; break; }
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF decode to no character: malformed,
    // like a cut-off sequence, or they would bring in characters (a null, a "/") or broken
    // UTF-16 pairs that the bytes do not show.
    static const std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // kLeast holds the smallest value each sequence length may encode, indexed by the number of
    // continuation bytes.
    if (ok && (c < kLeast[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
    // A malformed sequence moves on by only one byte, so 0xC0 0xAF, an overlong "/", gives two
    // U+FFFD, and a valid sequence after a stray lead byte is still read.
    if (!ok) { AppendCodePoint(out, 0xFFFD); ++i; continue; }
    AppendCodePoint(out, c);
    i += extra + 1;
  }
  return out;
}

}  // namespace orvane
