/*
 * Converts window pixels to straight RGBA in place and encodes such pixels with libpng into a
 * string. encode_png owns the libpng structures and hands them a Sink, through which on_write
 * appends the output and on_error stores the message. An error during writing leaves by a long
 * jump back into write_image, whose false result makes encode_png free the structures and discard
 * the partial output.
 */
#include "lib/commands/capture_png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace quorvanta::commands {

void premultiplied_argb_to_rgba(std::uint8_t* pixels, int width, int height, std::size_t stride) {
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = pixels + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x, p += 4) {
      std::uint32_t argb;
      // The whole pixel is read before its bytes are overwritten, and memcpy puts no alignment
      // demand on the buffer.
      std::memcpy(&argb, p, 4);
      const unsigned a = argb >> 24;
      unsigned r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
      // Opaque pixels need no change, and alpha 0 would divide by zero. Otherwise adding a / 2
      // rounds to the nearest value: colour 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
      if (a != 255 && a != 0) {
        // Colour values above alpha are not valid premultiplied data; clamp rather than wrap.
        r = r >= a ? 255 : (r * 255 + a / 2) / a;
        g = g >= a ? 255 : (g * 255 + a / 2) / a;
        b = b >= a ? 255 : (b * 255 + a / 2) / a;
      }
      p[0] = static_cast<std::uint8_t>(r);
      p[1] = static_cast<std::uint8_t>(g);
      p[2] = static_cast<std::uint8_t>(b);
      p[3] = static_cast<std::uint8_t>(a);
    }
  }
}

namespace {

struct Sink {
  std::string* png;
  std::string* error;
};

// libpng does not allow an error handler to return, so this one stores the text and jumps to the
// setjmp in write_image.
[[noreturn]] void on_error(png_structp png, png_const_charp message) {
  *static_cast<Sink*>(png_get_error_ptr(png))->error = message ? message : "unknown error";
  png_longjmp(png, 1);
}

// Warnings are dropped and encoding goes on.
void on_warning(png_structp, png_const_charp) {}

void on_write(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  bool full = false;
  // A C++ exception must not travel through libpng's C frames, so a failed allocation becomes a
  // flag and then a libpng error.
  try {
    sink->png->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    full = true;
  }
  if (full) png_error(png, "out of memory");  // jumps: outside the handler
}

// A string needs no flushing, but with a null pointer libpng would fall back to its stdio flush.
void on_flush(png_structp) {}

// Holds no object with a destructor, so the encoder's long jump skips nothing.
bool write_image(png_structp png, png_infop info, const RgbaImage& image) {
  // Returns 0 when first called; a later libpng error comes back here with a nonzero value.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.pixels + static_cast<std::size_t>(y) * image.stride);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool encode_png(const RgbaImage& image, std::string& png, std::string& error) {
  png.clear();
  // A zero or negative size passes this test and is refused by png_set_IHDR, which reports through
  // on_error.
  if (image.width > 0 && image.height > 0 &&
      (!image.pixels || image.stride < static_cast<std::size_t>(image.width) * 4)) {
    error = "invalid pixel buffer";
    return false;
  }
  // libpng keeps a pointer to this object, so it has to outlive the writer.
  Sink sink{&png, &error};
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, on_error, on_warning);
  if (!writer) {
    error = "cannot create the PNG writer";
    return false;
  }
  png_infop info = png_create_info_struct(writer);
  bool ok = false;
  if (!info) {
    error = "cannot create the PNG header";
  } else {
    png_set_write_fn(writer, &sink, on_write, on_flush);
    ok = write_image(writer, info, image);
  }
  // Reached after success and failure alike, so the writer is freed on both paths; info is passed
  // only if it was created.
  png_destroy_write_struct(&writer, info ? &info : nullptr);
  // Rows written before an error may already be in the string.
  if (!ok) png.clear();
  return ok;
}

}  // namespace quorvanta::commands
