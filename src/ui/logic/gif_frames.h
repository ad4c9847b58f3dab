#pragma once
// Splits an animated GIF into frames that a picture decoder can read one by one. Every length
// is checked against the file's size: a truncated or malformed file is unreadable, never read
// past its end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;
  int delay = 0;     // hundredths of a second, from the graphic control extension
  int disposal = 0;  // 0..7; 2 restores the background, 3 the previous picture
  // A stand-alone GIF: the file's header and global colour table, this frame's own blocks
  // from its graphic control extension on, and the trailer.
  std::vector<std::uint8_t> gif;
};

struct GifFile {
  int width = 0, height = 0;
  bool has_background = false;
  std::uint32_t background = 0;  // 0x00BBGGRR, from the global colour table
  std::vector<GifFrame> frames;
};

bool LooksLikeGif(const std::uint8_t* data, std::size_t size);
// nullopt when the file is not a complete GIF or holds no image.
std::optional<GifFile> ReadGif(const std::uint8_t* data, std::size_t size);

// The pause after a frame: its delay, but 100 ms when it is 4 hundredths or less, so that a
// file with no delays still animates at a readable pace.
int FrameDelayMs(int delay_hundredths);

}  // namespace orvane
