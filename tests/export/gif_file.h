// Animated GIFs read back with giflib, each image composed over the ones
// before it, as a viewer shows them.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

struct GifShow {
  int width = 0, height = 0;
  bool loops = false;
  struct Shown {
    int startCs = 0;  // hundredths of a second from the start
    int delayCs = 0;
    int left = 0, top = 0, width = 0, height = 0;  // the image's rectangle
    std::vector<std::uint32_t> screen;             // 0xRRGGBB after this image
  };
  std::vector<Shown> shown;
  // The screen at a moment, in hundredths of a second.
  const Shown* at(int cs) const {
    const Shown* found = nullptr;
    for (const Shown& s : shown)
      if (s.startCs <= cs) found = &s;
    return found;
  }
};

inline std::optional<GifShow> readGif(const std::string& path) {
  int err = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
  if (!gif) return std::nullopt;
  if (DGifSlurp(gif) == GIF_ERROR) {
    DGifCloseFile(gif, &err);
    return std::nullopt;
  }
  GifShow show;
  show.width = gif->SWidth, show.height = gif->SHeight;
  std::vector<std::uint32_t> screen(std::size_t(show.width) * std::size_t(show.height));
  int time = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& b = image.ExtensionBlocks[e];
      if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
          !std::memcmp(b.Bytes, "NETSCAPE2.0", 11))
        show.loops = true;
    }
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
        screen[std::size_t(d.Top + y) * std::size_t(show.width) + std::size_t(d.Left + x)] =
            std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue;
      }
    show.shown.push_back({time, gcb.DelayTime, d.Left, d.Top, d.Width, d.Height, screen});
    time += gcb.DelayTime;
  }
  // giflib keeps extensions before the first image with it, or separately.
  for (int e = 0; e < gif->ExtensionBlockCount; ++e) {
    const ExtensionBlock& b = gif->ExtensionBlocks[e];
    if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
        !std::memcmp(b.Bytes, "NETSCAPE2.0", 11))
      show.loops = true;
  }
  DGifCloseFile(gif, &err);
  return show;
}
