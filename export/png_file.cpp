/*
 * Writes a block of pixels to a PNG file through libpng, checking the size of the block first and
 * turning each failure into a text for the caller.
 */
#include "export/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

bool writePng(const std::string& path, int width, int height, int channels,
              const std::vector<std::uint8_t>& pixels, std::string& error) {
  // The pixel count must match exactly, as the rows are read without further checks: 2 x 2 pixels
  // of RGB need 12 bytes.
  if (width <= 0 || height <= 0 ||
      pixels.size() != std::size_t(width) * std::size_t(height) * std::size_t(channels)) {
    error = "nothing to write";
    return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // Reached with png null or only info missing; libpng accepts a null structure here.
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  // libpng reports its errors by a long jump back here; nothing with a
  // destructor is created between here and the end.
  if (setjmp(png_jmpbuf(png))) {
    // Only libpng's structures are freed by hand; the file is closed by its owner on return.
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t rowBytes = std::size_t(width) * std::size_t(channels);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels.data() + std::size_t(y) * rowBytes));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Output is still buffered at this point, so a full disk may show itself only when the buffer is
  // flushed.
  if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
