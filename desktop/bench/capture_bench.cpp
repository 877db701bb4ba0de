// The window capture holds the event loop: picture, PNG and data URL of a 1280x850 window.
// The capture itself needs a display: run under xvfb-run -a -s "-screen 0 1920x1080x24".
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lib/commands/capture_command.h"
#include "lib/commands/capture_data_url.h"
#include "lib/commands/capture_png.h"

namespace {

namespace commands = quorvanta::commands;
namespace platform = quorvanta::platform;

constexpr int kWidth = 1280, kHeight = 850;

// Something like a screen of the program: flat panels, a sidebar and lines of small marks.
void paint_screen(cairo_t* cr, int width, int height) {
  cairo_set_source_rgb(cr, 0.96, 0.965, 0.975);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.12, 0.14, 0.2);
  cairo_rectangle(cr, 0, 0, 240, height);
  cairo_fill(cr);
  // The fixed seed gives the same picture on every run, so PNG sizes and times can be compared.
  std::uint32_t seed = 12345;
  // At a height of 850 this makes 27 rows, from y = 80 to y = 808.
  for (int y = 80; y < height - 20; y += 28) {
    // Marks start to the right of the 240-pixel sidebar. A word that begins near the right limit
    // may run past the surface, where cairo clips it.
    for (int x = 270; x < width - 40;) {
      // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
      seed = seed * 1664525u + 1013904223u;
      // The top four bits give 0 to 15, so a word is 4 to 94 pixels wide.
      const int word = 4 + static_cast<int>(seed >> 28) * 6;
      cairo_set_source_rgb(cr, 0.2, 0.22, 0.26 + (seed & 7) / 40.0);
      for (int i = 0; i < word; i += 7) {
        // Moves each mark down by 0 to 3 pixels. The remainder keeps the shift below 16, well
        // within the 32 bits of seed, though i can reach 91.
        cairo_rectangle(cr, x + i, y + ((seed >> (i % 16)) & 3), 5, 9);
      }
      // The marks of one word gather in a single path and are filled together in one colour.
      cairo_fill(cr);
      x += word + 8;
    }
  }
}

std::vector<std::uint8_t> screen_pixels() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(s);
  paint_screen(cr, kWidth, kHeight);
  cairo_destroy(cr);
  // Pending drawing must be flushed before the pixel memory is read directly.
  cairo_surface_flush(s);
  const std::uint8_t* data = cairo_image_surface_get_data(s);
  // A row is 1280 * 4 = 5120 bytes without padding, so the picture is one block of 4352000 bytes.
  // It is copied because the surface owns the data and is destroyed next.
  std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(kWidth) * kHeight * 4);
  cairo_surface_destroy(s);
  commands::premultiplied_argb_to_rgba(pixels.data(), kWidth, kHeight, kWidth * 4);
  return pixels;
}

void BM_PixelsToRgba(benchmark::State& state) {
  // The conversion works in place, so each pass receives the previous result. Opaque white has the
  // same bytes in both layouts, so the input does not drift.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 0xff);
  for (auto _ : state) {
    commands::premultiplied_argb_to_rgba(pixels.data(), kWidth, kHeight, kWidth * 4);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_PixelsToRgba)->Unit(benchmark::kMillisecond);

void BM_EncodePng(benchmark::State& state) {
  // Painting and converting happen before the loop, so only the encoder is timed.
  const std::vector<std::uint8_t> pixels = screen_pixels();
  std::string png, error;
  for (auto _ : state) {
    if (!commands::encode_png({pixels.data(), kWidth, kHeight, kWidth * 4}, png, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.counters["png_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_DataUrl(benchmark::State& state) {
  const std::vector<std::uint8_t> pixels = screen_pixels();
  std::string png, error;
  // The PNG is made once up front; the loop times only the step from PNG to URL.
  commands::encode_png({pixels.data(), kWidth, kHeight, kWidth * 4}, png, error);
  for (auto _ : state) benchmark::DoNotOptimize(commands::png_data_url(png));
}
BENCHMARK(BM_DataUrl)->Unit(benchmark::kMillisecond);

// Wraps a GTK window without owning it: the widget must outlive this object, and whoever made it
// destroys it.
class BenchWindow : public platform::Window {
 public:
  explicit BenchWindow(GtkWidget* w) : window_(w) {}
  const std::string& label() const override { return label_; }
  // Needs a window whose title has been set, because GTK returns null for an untitled one and a
  // string cannot be built from null.
  std::string title() const override { return gtk_window_get_title(GTK_WINDOW(window_)); }
  void* native() const override { return window_; }

 private:
  std::string label_ = "main";
  GtkWidget* window_;
};

class BenchApp : public platform::App {
 public:
  void register_plugin(std::string, std::shared_ptr<platform::Plugin>) override {}
  std::shared_ptr<platform::Plugin> plugin(std::string_view) const override { return nullptr; }
  platform::Window* window(std::string_view) const override { return nullptr; }
  void exit(int) override {}
};

gboolean draw_screen(GtkWidget* widget, cairo_t* cr, gpointer drawn) {
  paint_screen(cr, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
  *static_cast<bool*>(drawn) = true;
  // TRUE tells GTK that drawing is done, so no further handler runs.
  return TRUE;
}

// The whole command on a shown 1280x850 window: listing, rendering, PNG and data URL.
void BM_CaptureWindow(benchmark::State& state) {
  // Unlike gtk_init, this reports a missing display instead of ending the process, so the other
  // benchmarks can still run.
  if (!gtk_init_check(nullptr, nullptr)) {
    state.SkipWithError("no display");
    return;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Quorvanta");
  // The same name as the label that BenchWindow reports.
  gtk_widget_set_name(window, "main");
  gtk_window_set_default_size(GTK_WINDOW(window), kWidth, kHeight);
  GtkWidget* area = gtk_drawing_area_new();
  bool drawn = false;
  g_signal_connect(area, "draw", G_CALLBACK(draw_screen), &drawn);
  gtk_container_add(GTK_CONTAINER(window), area);
  gtk_widget_show_all(window);
  const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  // The window is drawn only while events are handled here. Passing FALSE keeps an empty queue
  // from blocking past the five-second deadline, which is in microseconds.
  while (!drawn && g_get_monotonic_time() < deadline) {
    if (!gtk_main_iteration_do(FALSE)) g_usleep(1000);
  }
  BenchApp app;
  BenchWindow calling(window);
  std::size_t size = 0;
  for (auto _ : state) {
    const commands::Outcome outcome = commands::capture_window_screenshot(app, &calling);
    if (!outcome.ok) {
      state.SkipWithError(outcome.error.c_str());
      break;
    }
    // Reads the length through a reference, so a large URL is not copied inside the timed loop.
    size = outcome.value.get_ref<const std::string&>().size();
  }
  state.counters["url_bytes"] = static_cast<double>(size);
  gtk_widget_destroy(window);
}
BENCHMARK(BM_CaptureWindow)->Unit(benchmark::kMillisecond);

}  // namespace
