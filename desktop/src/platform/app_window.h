// One window of the application: its web view showing the page origin, the page scripts, where
// the page may go, and a close that lets the page finish storing what it holds.
#pragma once

#include <memory>
#include <string>

#include "platform/app.h"
#include "platform/http_client.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitUserContentManager WebKitUserContentManager;

namespace quorvanta::platform {

class AppWindow final : public Window {
 public:
  AppWindow(std::string label, GtkWidget* window, WebKitWebView* view)
      : label_(std::move(label)), window_(window), view_(view) {}
  const std::string& label() const override { return label_; }
  std::string title() const override;
  void* native() const override { return window_; }
  WebKitWebView* view() const { return view_; }
  const std::shared_ptr<http::Scope>& page() const { return page_; }
  // The document shown is gone: what its calls still wait for is of no use to anyone.
  void page_gone() {
    page_->cancel();
    page_ = std::make_shared<http::Scope>();
  }

 private:
  std::string label_;
  GtkWidget* window_;
  WebKitWebView* view_;
  std::shared_ptr<http::Scope> page_ = std::make_shared<http::Scope>();
};

// Called with the window's content manager, once the window exists: connects the command bridge.
using AttachBridge = std::function<void(WebKitUserContentManager*, AppWindow&)>;

// Creates the window and its view, starts loading `config.url` from the page origin and shows it.
// The page scripts get the run's key in place of their placeholder. Throws when the view or the
// bridge's message handler cannot be made.
std::unique_ptr<AppWindow> open_window(WebKitWebContext* profile, const Context& context, const WindowConfig& config,
                                       const std::string& key_hex, const AttachBridge& attach_bridge);

}  // namespace quorvanta::platform
