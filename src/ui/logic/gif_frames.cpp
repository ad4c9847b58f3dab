/*
 * Walks a GIF's blocks with a bounds-checked Reader. For each image it builds a stand-alone GIF:
 * the header and global colour table, then the bytes from the preceding graphic control extension
 * (or from the image descriptor) through the image data, then a trailer. The delay and disposal
 * read from a control extension are held until the next image uses them, then reset. A read past
 * the end, an unknown introducer or a missing trailer makes the whole file nullopt.
 */
#include "ui/logic/gif_frames.h"

#include <cstring>

namespace orvane {
namespace {

constexpr std::size_t kHeaderSize = 13;  // signature, version, logical screen descriptor

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // Written as n <= size_ - pos_ rather than pos_ + n <= size_, so a huge n cannot wrap around.
  // pos_ never passes size_.
  bool Has(std::size_t n) const { return n <= size_ - pos_; }
  std::size_t pos() const { return pos_; }
  bool Skip(std::size_t n) {
    if (!Has(n)) return false;
    pos_ += n;
    return true;
  }
  bool Byte(std::uint8_t* b) {
    if (!Has(1)) return false;
    *b = data_[pos_++];
    return true;
  }
  // Little-endian and unchecked; every caller first confirms the bytes with Has or the header size
  // check.
  int U16At(std::size_t at) const { return data_[at] | (data_[at + 1] << 8); }
  // A chain of data sub-blocks ending with a zero length byte.
  bool SkipSubBlocks() {
    for (;;) {
      std::uint8_t n = 0;
      if (!Byte(&n)) return false;
      if (n == 0) return true;
      if (!Skip(n)) return false;
    }
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

std::size_t ColourTableBytes(std::uint8_t packed) {
  // Bit 7 marks a table, and the low three bits give 2^(n+1) entries of 3 bytes each: packed 0x87
  // gives 3 x 256 = 768 bytes.
  return (packed & 0x80) ? 3u * (1u << ((packed & 0x07) + 1)) : 0u;
}

}  // namespace

bool LooksLikeGif(const std::uint8_t* data, std::size_t size) {
  return size >= 3 && std::memcmp(data, "GIF", 3) == 0;
}

// The result is hundredths times 10, so 7 gives 70 ms; 4 or less gives 100 ms, which is longer
// than the 50 ms that 5 gives.
int FrameDelayMs(int delay_hundredths) { return delay_hundredths <= 4 ? 100 : delay_hundredths * 10; }

std::optional<GifFile> ReadGif(const std::uint8_t* data, std::size_t size) {
  if (!data || size < kHeaderSize || !LooksLikeGif(data, size)) return std::nullopt;
  Reader r(data, size);
  // This skip cannot fail, because size was checked against kHeaderSize above.
  r.Skip(kHeaderSize);
  GifFile file;
  file.width = r.U16At(6);
  file.height = r.U16At(8);
  const std::uint8_t packed = data[10];
  const std::size_t table = ColourTableBytes(packed);
  if (!r.Skip(table)) return std::nullopt;
  if (table) {
    // The background index selects a 3-byte entry. Index 200 in a 4-entry (12-byte) table would
    // land past it, so the background stays unset.
    const std::size_t at = kHeaderSize + 3u * data[11];
    if (at + 3 <= kHeaderSize + table) {
      file.has_background = true;
      file.background = data[at] | (data[at + 1] << 8) | (data[at + 2] << 16);
    }
  }
  // These prefix bytes are copied to the front of every frame.
  const std::size_t prefix = kHeaderSize + table;

  // Where the blocks of the frame being read start: its graphic control extension, if any.
  std::size_t frame_start = 0;
  bool have_control = false;
  int delay = 0, disposal = 0;
  for (;;) {
    const std::size_t block = r.pos();
    std::uint8_t introducer = 0;
    if (!r.Byte(&introducer)) return std::nullopt;  // no trailer: truncated
    if (introducer == ';') break;
    if (introducer == '!') {
      std::uint8_t label = 0;
      if (!r.Byte(&label)) return std::nullopt;
      if (label == 0xF9) {
        // Graphic control extension: size byte 4, packed, delay (2), transparent index.
        if (!r.Has(6) || data[r.pos()] != 4) return std::nullopt;
        // Disposal is held in bits 2 to 4 of the packed byte.
        disposal = (data[r.pos() + 1] >> 2) & 0x07;
        delay = r.U16At(r.pos() + 2);
        // The '!' byte is remembered so the copied frame begins with its control extension. A
        // second control extension before the image replaces the first.
        frame_start = block;
        have_control = true;
      }
      // Extensions of other kinds are skipped here. Any that lie between a control extension and
      // its image are still copied into the frame, since the copy starts at frame_start.
      if (!r.SkipSubBlocks()) return std::nullopt;
      continue;
    }
    if (introducer != ',') return std::nullopt;
    if (!r.Has(9)) return std::nullopt;
    GifFrame frame;
    frame.left = r.U16At(r.pos());
    frame.top = r.U16At(r.pos() + 2);
    frame.width = r.U16At(r.pos() + 4);
    frame.height = r.U16At(r.pos() + 6);
    const std::uint8_t image_packed = data[r.pos() + 8];
    // This skip cannot fail after Has(9).
    r.Skip(9);
    if (!r.Skip(ColourTableBytes(image_packed))) return std::nullopt;
    if (!r.Skip(1)) return std::nullopt;  // LZW minimum code size
    if (!r.SkipSubBlocks()) return std::nullopt;
    frame.delay = have_control ? delay : 0;
    frame.disposal = have_control ? disposal : 0;
    const std::size_t from = have_control ? frame_start : block;
    // The reserve covers the prefix, the frame's own bytes and the one-byte trailer.
    frame.gif.reserve(prefix + (r.pos() - from) + 1);
    frame.gif.assign(data, data + prefix);
    frame.gif.insert(frame.gif.end(), data + from, data + r.pos());
    frame.gif.push_back(';');
    file.frames.push_back(std::move(frame));
    // The reset means an image without its own control extension gets delay 0 and is copied from
    // its own descriptor.
    have_control = false;
    delay = disposal = 0;
  }
  // A file that has a trailer but no image is refused as well.
  if (file.frames.empty()) return std::nullopt;
  return file;
}

}  // namespace orvane
