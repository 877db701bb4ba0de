// Our desktop web-view layer: application, window `main`, asset scheme and command bridge.
// Everything above src/platform/ is written against this header, never against GTK or WebKit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_scheme.h"
#include "platform/bridge_route.h"
#include "platform/invocation.h"

namespace quorvanta::platform {

struct WindowConfig {
  std::string label;
  std::string title;
  std::string url;  // loaded from the page origin, for example "index.html"
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
};

// Everything the application is built from; assembled on the context thread.
struct Context {
  std::string product_name;
  std::string version;
  std::string identifier;  // names the web view's data folder
  std::string origin;      // the page's own origin, "<scheme>://<host>"
  std::vector<WindowConfig> windows;
  ServeAsset serve_asset;                 // answers every request on the page origin
  std::vector<std::string> page_scripts;  // injected at document start, in this order
  Router route;                           // decides what each page message is
  bool automation = false;                // let WebDriver drive the window (test builds)
  std::string uri_test_launcher;          // test builds: given each address in place of the browser
};

class Window {
 public:
  virtual ~Window() = default;
  virtual const std::string& label() const = 0;
  virtual std::string title() const = 0;
  virtual void* native() const = 0;  // the GtkWindow
};

class App {
 public:
  virtual ~App() = default;
  virtual void register_plugin(std::string name, std::shared_ptr<Plugin> plugin) = 0;
  virtual std::shared_ptr<Plugin> plugin(std::string_view name) const = 0;
  virtual Window* window(std::string_view label) const = 0;
  // Ends the event loop; the process exits with `status`.
  virtual void exit(int status) = 0;
};

// Returns true when the invocation belongs to the handler (it then answers it).
using InvokeHandler = std::function<bool(Invocation&)>;
using SetupHook = std::function<void(App&)>;

using InvokeKey = std::array<std::uint8_t, 16>;

class Builder {
 public:
  Builder();  // draws a fresh invoke key from the system's random source
  Builder& invoke_handler(InvokeHandler handler);
  Builder& setup(SetupHook hook);

  // Builds the application and runs its event loop; does not return. A failure to build the
  // application or to create its window is fatal (a line on standard error, exit 101).
  [[noreturn]] void run(Context context);

 private:
  InvokeKey key_{};
  InvokeHandler handler_;
  SetupHook setup_;
};

}  // namespace quorvanta::platform
