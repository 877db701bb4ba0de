// The capture in real GTK windows. Needs a display (run under xvfb-run); skipped without one.
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <png.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/commands/capture_command.h"
#include "platform/capture.h"

namespace {

using quorvanta::commands::capture_window_screenshot;
namespace platform = quorvanta::platform;

// Wraps a window that the fixture owns and destroys. The window must have a title, because GTK
// returns NULL for an untitled one and a `std::string` cannot be built from that.
class FakeWindow : public platform::Window {
 public:
  explicit FakeWindow(GtkWindow* w) : window_(w) {}
  const std::string& label() const override { return label_; }
  std::string title() const override { return gtk_window_get_title(window_); }
  void* native() const override { return window_; }

 private:
  std::string label_ = "main";
  GtkWindow* window_;
};

// Finds no plugin and no window, so a capture that succeeds with it did not depend on the app's
// own lookup.
class FakeApp : public platform::App {
 public:
  void register_plugin(std::string, std::shared_ptr<platform::Plugin>) override {}
  std::shared_ptr<platform::Plugin> plugin(std::string_view) const override { return nullptr; }
  platform::Window* window(std::string_view) const override { return nullptr; }
  void exit(int) override {}
};

// Four solid quadrants: red, green / blue, white.
gboolean draw_quadrants(GtkWidget* widget, cairo_t* cr, gpointer drawn) {
  const double w = gtk_widget_get_allocated_width(widget), h = gtk_widget_get_allocated_height(widget);
  const double colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    cairo_set_source_rgb(cr, colours[i][0], colours[i][1], colours[i][2]);
    // `i % 2` is the column and `i / 2`, an integer division, the row: index 2 lands at the left
    // of the lower half, which is blue.
    cairo_rectangle(cr, (i % 2) * w / 2, (i / 2) * h / 2, w / 2, h / 2);
    cairo_fill(cr);
  }
  *static_cast<bool*>(drawn) = true;
  // TRUE stops the signal, so no later handler paints over the colours.
  return TRUE;
}

gboolean draw_black(GtkWidget*, cairo_t* cr, gpointer drawn) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  *static_cast<bool*>(drawn) = true;
  return TRUE;
}

class CaptureWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unlike `gtk_init`, this returns FALSE without a display instead of ending the process, so
    // the test can be skipped.
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    // GTK keeps its own reference to toplevels, so without this they would stay listed and could
    // be picked in the next test. Destroying them before the loop runs again also matters because
    // the `drawn` flags were locals of the test body and are gone by now.
    for (GtkWidget* w : windows_) gtk_widget_destroy(w);
    settle();
  }

  // Creates the window without showing it, so a test can leave one hidden. `drawn` is passed to
  // the draw handler as a bare pointer and must stay valid as long as the window may be painted.
  GtkWidget* add_window(GtkWindowType type, const char* title, const char* label, int width, int height, GCallback draw,
                        bool* drawn) {
    GtkWidget* window = gtk_window_new(type);
    if (title) gtk_window_set_title(GTK_WINDOW(window), title);
    if (label) gtk_widget_set_name(window, label);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    GtkWidget* area = gtk_drawing_area_new();
    // The default size is only a wish; the request makes the area at least this large, which the
    // 320-pixel width check relies on.
    gtk_widget_set_size_request(area, width, height);
    g_signal_connect(area, "draw", draw, drawn);
    gtk_container_add(GTK_CONTAINER(window), area);
    windows_.push_back(window);
    return window;
  }

  // Runs the loop until every flag is set and the server has the pixels.
  static void show_and_wait(const std::vector<GtkWidget*>& shown, const std::vector<bool*>& drawn) {
    for (GtkWidget* w : shown) gtk_widget_show_all(w);
    // The monotonic clock is not moved by changes to the system time, so the limit stays five
    // seconds.
    const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
    auto all_drawn = [&] {
      for (bool* d : drawn)
        if (!*d) return false;
      return true;
    };
    while (!all_drawn() && g_get_monotonic_time() < deadline) {
      // Does not block when no event is waiting, so the deadline is still checked if a window is
      // never painted.
      if (!gtk_main_iteration_do(FALSE)) g_usleep(1000);
    }
    // A fatal assertion is allowed only in a function returning void, and it leaves this helper
    // alone, not the test that called it.
    ASSERT_TRUE(all_drawn()) << "the windows were never drawn";
    settle();
  }

  static void settle() {
    // A draw handler has run once its flag is set, but its requests may still be on the way. The
    // sync waits until the server has handled them, and the loop after it takes in the events that
    // come back.
    gdk_display_sync(gdk_display_get_default());
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }

  std::vector<GtkWidget*> windows_;
};

struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // Rows are stored one after another without padding: at width 320, pixel (0, 1) starts at byte
  // 1280. There is no bounds check, so the caller must keep x and y inside the image.
  const unsigned char* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Returns a value, so it reports problems with non-fatal checks and gives back an empty image if
// the PNG header cannot be read.
Png decode_data_url(const std::string& url) {
  const std::string prefix = "data:image/png;base64,";
  Png out;
  EXPECT_EQ(url.compare(0, prefix.size(), prefix), 0);
  const std::string body = url.substr(prefix.size());
  EXPECT_EQ(body.size() % 4, 0u);
  gsize n = 0;
  // libpng reads from this buffer again in the finishing call, so it has to live until the
  // function returns.
  std::unique_ptr<guchar, decltype(&g_free)> bytes(g_base64_decode(body.c_str(), &n), g_free);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.get(), n)) {
    ADD_FAILURE() << image.message;
    return out;
  }
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) << image.message;
  return out;
}

TEST_F(CaptureWindow, TakesTheProductWindowsClientAreaInPhysicalPixels) {
  // Without a window manager all three open at the origin: the decoy and the popup lie over the
  // top-left corner of the main window, which must still come out red.
  bool decoy_drawn = false, main_drawn = false, popup_drawn = false;
  // Its size and colour both differ from the main window's, so choosing the wrong window fails on
  // width as well as on pixels.
  GtkWidget* decoy = add_window(GTK_WINDOW_TOPLEVEL, "Ajuda", nullptr, 120, 90, G_CALLBACK(draw_black), &decoy_drawn);
  GtkWidget* popup = add_window(GTK_WINDOW_POPUP, nullptr, nullptr, 60, 40, G_CALLBACK(draw_black), &popup_drawn);
  GtkWidget* main =
      add_window(GTK_WINDOW_TOPLEVEL, "Quorvanta", "main", 320, 200, G_CALLBACK(draw_quadrants), &main_drawn);
  show_and_wait({decoy, main, popup}, {&decoy_drawn, &main_drawn, &popup_drawn});

  FakeApp app;
  FakeWindow calling(GTK_WINDOW(main));
  const auto outcome = capture_window_screenshot(app, &calling);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  ASSERT_TRUE(outcome.value.is_string());
  const Png png = decode_data_url(outcome.value.get<std::string>());

  GdkWindow* gdk = gtk_widget_get_window(main);
  const int scale = gdk_window_get_scale_factor(gdk);
  // Fatal, because the spots below are worked out from the image size. GDK reports logical units:
  // at scale 2, a width of 320 means 640 pixels in the PNG.
  ASSERT_EQ(png.width, gdk_window_get_width(gdk) * scale);
  ASSERT_EQ(png.height, gdk_window_get_height(gdk) * scale);
  EXPECT_EQ(png.width, 320 * scale);
  struct Spot {
    int x, y;
    unsigned char r, g, b;
  };
  const int w = png.width, h = png.height;
  // The first four spots are the centres of the quadrants; at 320x200 the first is (80, 50). The
  // two corners show that the image begins and ends exactly at the client area, with no frame
  // around it, and (0, 0) lies under both black windows.
  for (const Spot& s :
       {Spot{w / 4, h / 4, 255, 0, 0}, Spot{3 * w / 4, h / 4, 0, 255, 0}, Spot{w / 4, 3 * h / 4, 0, 0, 255},
        Spot{3 * w / 4, 3 * h / 4, 255, 255, 255}, Spot{0, 0, 255, 0, 0}, Spot{w - 1, h - 1, 255, 255, 255}}) {
    const unsigned char* p = png.at(s.x, s.y);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{s.r, s.g, s.b, 255}))
        << "at " << s.x << "," << s.y;
  }
}

// The hidden window has the right title and label, and the popup is on screen but untitled, so
// each fails a different condition and nothing is left to capture.
TEST_F(CaptureWindow, WithoutAShownApplicationWindowNothingIsCaptured) {
  bool hidden_drawn = false, popup_drawn = false;
  GtkWidget* hidden =
      add_window(GTK_WINDOW_TOPLEVEL, "Quorvanta", "main", 200, 100, G_CALLBACK(draw_black), &hidden_drawn);
  GtkWidget* popup = add_window(GTK_WINDOW_POPUP, nullptr, nullptr, 60, 40, G_CALLBACK(draw_black), &popup_drawn);
  // Waits for the popup alone, as a window that is never shown is never painted and its flag would
  // stay false.
  show_and_wait({popup}, {&popup_drawn});

  FakeApp app;
  FakeWindow calling(GTK_WINDOW(hidden));
  const auto outcome = capture_window_screenshot(app, &calling);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, "No capturable window found");

  // Reading a window that is not on screen is refused, not attempted.
  platform::ToplevelList list;
  std::string error;
  ASSERT_TRUE(platform::list_toplevels(list, error)) << error;
  for (std::size_t i = 0; i < list.entries().size(); ++i) {
    // Found by pointer because the list's order is not something to rely on. The same index
    // addresses the entry, its native window and the capture call.
    if (list.native(i) != hidden) continue;
    EXPECT_FALSE(list.entries()[i].visible);
    platform::WindowPixels pixels;
    EXPECT_FALSE(platform::capture_toplevel(list, i, pixels, error));
    EXPECT_EQ(error, "the window is not shown");
    // A refusal must leave the pixel holder empty, so no caller can mistake it for an image.
    EXPECT_EQ(pixels.data(), nullptr);
    // Reaching the end of the loop means the window was not listed, which would leave the checks
    // above unrun; that is reported as a failure.
    return;
  }
  ADD_FAILURE() << "the hidden window is not in the list";
}

}  // namespace
