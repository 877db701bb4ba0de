// The application over GTK 3 and WebKitGTK: its profile, its windows and their command bridge.
#include "platform/app.h"

#include <gtk/gtk.h>
#include <sys/random.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/app_window.h"
#include "platform/bridge.h"
#include "platform/fatal.h"
#include "platform/web_profile.h"

namespace quorvanta::platform {

namespace {

// Two digits per byte, high half first: 0x3f gives "3f", so the 16-byte key becomes 32 characters.
std::string hex(const InvokeKey& key) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : key) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Members are initialised in declaration order, and bridge_ is constructed from context_ and
// key_hex_, so both must stay declared above it. Window signal handlers keep the address of
// context_, so it must not move while windows exist.
class GtkApp final : public App {
 public:
  GtkApp(Context context, InvokeKey key, InvokeHandler handler)
      : context_(std::move(context)), key_hex_(hex(key)), bridge_(*this, context_, key_hex_, std::move(handler)) {}

  void register_plugin(std::string name, std::shared_ptr<Plugin> plugin) override {
    bridge_.register_plugin(std::move(name), std::move(plugin));
  }
  std::shared_ptr<Plugin> plugin(std::string_view name) const override { return bridge_.plugin(name); }
  Window* window(std::string_view label) const override {
    for (const auto& w : windows_) {
      if (w->label() == label) return w.get();
    }
    return nullptr;
  }
  void exit(int status) override {
    exit_status_ = status;
    // Only stops the main loop; Builder::run then reads the stored status and ends the process.
    gtk_main_quit();
  }
  int exit_status() const { return exit_status_; }

  void build() {
    // No window exists yet, so the view is looked up each time the callback runs and is null until
    // the first window has been added.
    profile_ = open_web_profile(context_, [this] { return windows_.empty() ? nullptr : windows_.front()->view(); });
  }

  // Creates the configured windows, then the setup hook runs (from the caller).
  void create_windows() {
    for (const WindowConfig& config : context_.windows) {
      windows_.push_back(open_window(
          profile_, context_, config, key_hex_,
          [this](WebKitUserContentManager* content, AppWindow& window) { bridge_.attach(content, window); }));
    }
  }

 private:
  Context context_;
  std::string key_hex_;
  Bridge bridge_;
  WebKitWebContext* profile_ = nullptr;
  // Held by pointer because signal handlers and callers of window() keep raw AppWindow addresses,
  // which must survive the vector growing.
  std::vector<std::unique_ptr<AppWindow>> windows_;
  int exit_status_ = 0;
};

}  // namespace
Builder::Builder() {
  std::size_t filled = 0;
  while (filled < key_.size()) {
    // A call may be interrupted or return fewer bytes than asked: after 10 of 16, the next one
    // asks for 6 at offset 10.
    ssize_t n = getrandom(key_.data() + filled, key_.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      fatal(std::string("failed to draw the invoke key: ") + std::strerror(errno));
    }
    filled += static_cast<std::size_t>(n);
  }
}

Builder& Builder::invoke_handler(InvokeHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

Builder& Builder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

void Builder::run(Context context) {
  prepare_web_engine();
  GError* error = nullptr;
  // Unlike gtk_init, this reports a display that cannot be opened instead of exiting, so the
  // failure gets our own message.
  if (!gtk_init_with_args(nullptr, nullptr, nullptr, nullptr, nullptr, &error)) {
    // The counterpart of a missing web-view runtime: there is nothing to show the window on.
    std::string reason = error ? error->message : "cannot open the display";
    if (error) g_error_free(error);
    fatal("Failed to setup app: " + reason);
  }
  // Not deleted: it serves the event loop's callbacks and lasts until the process ends.
  auto* app = new GtkApp(std::move(context), key_, std::move(handler_));
  try {
    app->build();
  } catch (const std::exception& e) {
    fatal(std::string("error while building the desktop application: ") + e.what());
  }

  struct Ready {
    GtkApp* app;
    SetupHook setup;
  };
  // Queued now, but run only once gtk_main is turning, ahead of default-priority work.
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer data) -> gboolean {
        std::unique_ptr<Ready> ready(static_cast<Ready*>(data));
        try {
          ready->app->create_windows();
        } catch (const std::exception& e) {
          // The exception is handled here because it must not unwind through GLib's C frames.
          fatal(std::string("Failed to setup app: ") + e.what());
        }
        // Runs after the windows are created, so the hook can find them through the app.
        if (ready->setup) ready->setup(*ready->app);
        // Removes the source after one run, which matters because `ready` frees its data on
        // return.
        return G_SOURCE_REMOVE;
      },
      new Ready{app, std::move(setup_)}, nullptr);

  gtk_main();
  // Detached network tasks may still be running: end without tearing down statics under them.
  std::fflush(nullptr);
  // _Exit skips destructors and exit handlers and need not write out buffered output, which is why
  // the flush comes first.
  std::_Exit(app->exit_status());
}

}  // namespace quorvanta::platform
