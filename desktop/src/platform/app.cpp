// The application over GTK 3 and WebKitGTK: one window with its web view, the page origin
// served from the asset table, document-start scripts and the command bridge.
#include "platform/app.h"

#include <gtk/gtk.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "platform/asset_scheme.h"
#include "platform/browser.h"
#include "platform/downloads.h"
#include "platform/fatal.h"
#include "platform/navigation_policy.h"
#include "platform/runtime.h"

namespace quorvanta::platform {

namespace {

// Created when missing; an existing folder of an older run is narrowed to its owner too.
void private_directory(const std::string& dir) {
  if (g_mkdir_with_parents(dir.c_str(), 0700) != 0 || chmod(dir.c_str(), 0700) != 0) {
    std::cerr << "Could not make " << dir << " private: " << std::strerror(errno) << std::endl;
  }
}

std::string hex(const InvokeKey& key) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : key) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

class GtkAppWindow final : public Window {
 public:
  GtkAppWindow(std::string label, GtkWidget* window, WebKitWebView* view)
      : label_(std::move(label)), window_(window), view_(view) {}
  const std::string& label() const override { return label_; }
  std::string title() const override {
    const char* t = gtk_window_get_title(GTK_WINDOW(window_));
    return t ? t : "";
  }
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

class GtkApp;

// Per-window bridge state handed to the GLib callbacks.
struct Bridge {
  GtkApp* app;
  GtkAppWindow* window;
};

class GtkApp final : public App {
 public:
  GtkApp(Context context, InvokeKey key, InvokeHandler handler)
      : context_(std::move(context)), key_(key), key_hex_(hex(key)), handler_(std::move(handler)) {}

  void register_plugin(std::string name, std::shared_ptr<Plugin> plugin) override {
    plugins_[std::move(name)] = std::move(plugin);
  }
  std::shared_ptr<Plugin> plugin(std::string_view name) const override {
    auto it = plugins_.find(name);
    return it == plugins_.end() ? nullptr : it->second;
  }
  Window* window(std::string_view label) const override {
    for (const auto& w : windows_) {
      if (w->label() == label) return w.get();
    }
    return nullptr;
  }
  void exit(int status) override {
    exit_status_ = status;
    gtk_main_quit();
  }
  int exit_status() const { return exit_status_; }

  void build() {
    const std::string data_dir = std::string(g_get_user_data_dir()) + "/" + context_.identifier;
    const std::string cache_dir = std::string(g_get_user_cache_dir()) + "/" + context_.identifier;
    // The profile holds the session tokens: other accounts of the machine may not read it.
    for (const std::string& dir : {data_dir, cache_dir}) private_directory(dir);
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr);
    web_context_ = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);

    register_asset_scheme(web_context_, context_.origin, context_.serve_asset);
    downloads::attach(web_context_);

    if (context_.automation) {
      webkit_web_context_set_automation_allowed(web_context_, TRUE);
      g_signal_connect(web_context_, "automation-started", G_CALLBACK(&GtkApp::automation_started), this);
    }
  }

  // Creates the configured windows, then the setup hook runs (from the caller).
  void create_windows() {
    for (const WindowConfig& config : context_.windows) create_window(config);
  }

 private:
  void create_window(const WindowConfig& config) {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // The page globals and the run's key go to documents of the page origin only.
    const std::string own_documents = context_.origin + "/*";
    const char* const allow_list[] = {own_documents.c_str(), nullptr};
    for (std::string script : context_.page_scripts) {
      if (auto at = script.find("__QUORVANTA_INVOKE_KEY__"); at != std::string::npos) {
        script.replace(at, std::strlen("__QUORVANTA_INVOKE_KEY__"), key_hex_);
      }
      WebKitUserScript* user_script =
          webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
      webkit_user_content_manager_add_script(content, user_script);
      webkit_user_script_unref(user_script);
    }
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(content, "quorvanta", nullptr)) {
      throw std::runtime_error("the command bridge could not be registered");
    }

    auto* view =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_, "user-content-manager", content,
                                     "is-controlled-by-automation", context_.automation ? TRUE : FALSE, nullptr));
    g_object_unref(content);
    if (!view) throw std::runtime_error("the web view could not be created");
    // A page kept in the back/forward cache is frozen with its IndexedDB transactions still open,
    // and WebKit runs one write transaction per database at a time: a cache write the previous
    // page had in flight would then hold up every offline write of the page shown.
    webkit_settings_set_enable_page_cache(webkit_web_view_get_settings(view), FALSE);
    // A business program's pages gain nothing from GPU compositing, and without it the first frame
    // is painted at once instead of after the GPU shaders compile (seconds on a software GL).
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(window, config.label.c_str());
    gtk_window_set_title(GTK_WINDOW(window), config.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), config.width, config.height);
    GdkGeometry hints{};
    hints.min_width = config.min_width;
    hints.min_height = config.min_height;
    gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

    auto& entry = windows_.emplace_back(std::make_unique<GtkAppWindow>(config.label, window, view));
    auto* bridge = new Bridge{this, entry.get()};
    g_signal_connect_data(
        content, "script-message-with-reply-received::quorvanta", G_CALLBACK(&GtkApp::on_message), bridge,
        [](gpointer data, GClosure*) { delete static_cast<Bridge*>(data); }, GConnectFlags(0));
    g_signal_connect(window, "delete-event", G_CALLBACK(&GtkApp::close_requested), view);
    g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { gtk_main_quit(); }), nullptr);
    g_signal_connect(view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer w) { gtk_widget_destroy(GTK_WIDGET(w)); }),
                     window);
    g_signal_connect(view, "decide-policy", G_CALLBACK(&GtkApp::decide_policy), this);
    g_signal_connect(view, "create", G_CALLBACK(&GtkApp::create_view), this);
    g_signal_connect(view, "load-failed", G_CALLBACK(&GtkApp::load_failed), this);
    // A navigation or reload replaces the document once it commits; a crash ends it at once.
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer w) {
                       if (event == WEBKIT_LOAD_COMMITTED) static_cast<GtkAppWindow*>(w)->page_gone();
                     }),
                     entry.get());
    g_signal_connect(view, "web-process-terminated",
                     G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer w) {
                       static_cast<GtkAppWindow*>(w)->page_gone();
                     }),
                     entry.get());

    webkit_web_view_load_uri(view, (context_.origin + "/" + config.url).c_str());
    gtk_widget_show_all(window);
  }

  // The window only ever shows the page origin: other addresses go to the user's browser or nowhere.
  static gboolean decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                gpointer data) {
    auto* self = static_cast<GtkApp*>(data);
    const std::string& origin = self->context_.origin;
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
      const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
      if (navigation::for_top_response(uri ? uri : "", origin) == navigation::Action::kLoad) return FALSE;
      std::cerr << "Refused to replace the page with a document of another origin" << std::endl;
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string target = uri ? uri : "";
    const navigation::Action verdict =
        type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION
            ? navigation::for_new_window(target, origin)
            : navigation::for_navigation(target, origin, webkit_navigation_action_is_user_gesture(action));
    if (verdict == navigation::Action::kLoad) return FALSE;
    webkit_policy_decision_ignore(decision);
    self->leave_page(view, target, verdict);
    return TRUE;
  }

  // window.open: no second window is ever made.
  static GtkWidget* create_view(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
    auto* self = static_cast<GtkApp*>(data);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string target = uri ? uri : "";
    self->leave_page(view, target, navigation::for_new_window(target, self->context_.origin));
    return nullptr;
  }

  void leave_page(WebKitWebView* view, const std::string& uri, navigation::Action verdict) {
    if (verdict == navigation::Action::kLaunch) {
      open_in_browser(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))), uri, context_.uri_test_launcher);
    } else if (navigation::same_origin(uri, context_.origin)) {
      std::cerr << "Refused to open a second window of the page" << std::endl;
    } else {
      // The scheme only: an address may carry what is not ours to log.
      std::cerr << "Refused to open an address of scheme " << uri.substr(0, std::min<std::size_t>(uri.find(':'), 32))
                << std::endl;
    }
  }

  // A load of another origin that fails leaves the page as it is, never an error page in its place.
  static gboolean load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, gpointer data) {
    return !navigation::same_origin(uri ? uri : "", static_cast<GtkApp*>(data)->context_.origin);
  }

  // The close button (the window manager's request): the window leaves the screen at once, and
  // the page may finish storing what it holds (drafts, queued changes) before the window and its
  // web process go. A page that does not finish in time is not waited for.
  struct Closing {
    GtkWidget* window;
    bool done = false;
  };
  static constexpr guint kCloseGraceMs = 3000;
  static constexpr char kClosingScript[] =
      "const work = [];"
      "dispatchEvent(new CustomEvent('quorvanta:closing', {detail: {waitUntil: (p) => work.push(p)}}));"
      "await Promise.allSettled(work);";

  static void finish_close(Closing& closing) {
    if (closing.done) return;
    closing.done = true;
    gtk_widget_destroy(closing.window);
  }

  static gboolean close_requested(GtkWidget* window, GdkEvent*, gpointer view) {
    if (g_object_get_data(G_OBJECT(window), "quorvanta-closing")) return TRUE;
    auto closing = std::make_shared<Closing>(Closing{window});
    g_object_set_data(G_OBJECT(window), "quorvanta-closing", closing.get());
    gtk_widget_hide(window);
    using Held = std::shared_ptr<Closing>;
    webkit_web_view_call_async_javascript_function(
        WEBKIT_WEB_VIEW(view), kClosingScript, -1, nullptr, nullptr, nullptr, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<Held> held(static_cast<Held*>(data));
          GError* error = nullptr;
          JSCValue* value =
              webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
          if (value) g_object_unref(value);
          g_clear_error(&error);
          finish_close(**held);
        },
        new Held(closing));
    g_timeout_add_full(
        G_PRIORITY_DEFAULT, kCloseGraceMs,
        +[](gpointer data) -> gboolean {
          finish_close(**static_cast<Held*>(data));
          return G_SOURCE_REMOVE;
        },
        new Held(closing), [](gpointer data) { delete static_cast<Held*>(data); });
    return TRUE;
  }

  static WebKitWebView* create_automation_view(WebKitAutomationSession*, gpointer data) {
    auto* self = static_cast<GtkApp*>(data);
    return self->windows_.empty() ? nullptr : self->windows_.front()->view();
  }

  static void automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    g_signal_connect(session, "create-web-view", G_CALLBACK(&GtkApp::create_automation_view), data);
  }

  // One page command call. Returns TRUE: the reply is kept and answered at most once.
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer data) {
    auto* bridge = static_cast<Bridge*>(data);
    char* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
    std::string payload = text ? text : "";
    g_free(text);
    const char* uri = webkit_web_view_get_uri(bridge->window->view());
    bridge->app->dispatch(*bridge->window, payload, uri ? uri : "",
                          {webkit_script_message_reply_ref(reply), jsc_value_get_context(value)});
    return TRUE;
  }

  // A message's reply and the script context the message came in.
  struct Reply {
    WebKitScriptMessageReply* reply;
    JSCContext* context;
  };

  static std::shared_ptr<Responder> responder_for(Reply kept) {
    // The answer is made in the message's own script context, kept until then. Answers made in a
    // context of our own (a second script engine beside the library's) corrupted the library's
    // heap within a few dozen replies.
    g_object_ref(kept.context);
    // The reply object belongs to the main thread: answers from workers are posted there.
    return std::make_shared<Responder>([kept](bool ok, std::string body) {
      post_to_main([kept, ok, body = std::move(body)] {
        if (ok) {
          // The answer travels as JSON text.
          JSCValue* result = jsc_value_new_string(kept.context, body.c_str());
          webkit_script_message_reply_return_value(kept.reply, result);
          g_object_unref(result);
        } else {
          webkit_script_message_reply_return_error_message(kept.reply, body.c_str());
        }
        webkit_script_message_reply_unref(kept.reply);
        g_object_unref(kept.context);
      });
    });
  }

  void dispatch(GtkAppWindow& window, const std::string& payload, const std::string& uri, Reply reply) {
    Json message = Json::parse(payload, nullptr, false);
    // Text the parser refuses (a lone surrogate escape) that still carries this run's key comes
    // from our bridge: it is answered, never dropped as a stranger's.
    if (message.is_discarded() && payload.find("\"key\":\"" + key_hex_ + "\"") != std::string::npos) {
      responder_for(reply)->reject("invalid message: not well-formed JSON text");
      return;
    }
    const Json* key = message.is_object() && message.contains("key") ? &message["key"] : nullptr;
    if (!key || !key->is_string() || key->get<std::string>() != key_hex_) {
      // Not from our bridge script: dropped without an answer.
      std::cerr << "invoke key mismatch: expected " << key_hex_ << ", received "
                << (key ? (key->is_string() ? key->get<std::string>() : key->dump()) : std::string("none"))
                << std::endl;
      // Releasing the reply would answer `undefined`, so it is kept (a bounded number of them).
      if (dropped_.size() < kMaxDropped) {
        dropped_.push_back(reply.reply);
      } else {
        webkit_script_message_reply_unref(reply.reply);
      }
      return;
    }
    auto responder = responder_for(reply);
    const Json& cmd_value = message["cmd"];
    if (!cmd_value.is_string()) {
      responder->reject("invalid command name");
      return;
    }
    const std::string command = cmd_value.get<std::string>();
    Json args = message.contains("args") && message["args"].is_object() ? message["args"] : Json::object();
    // Only the page origin is answered: built-ins and the update service included.
    if (!navigation::same_origin(uri, context_.origin)) {
      responder->reject("Command " + command + " not allowed by ACL");
      return;
    }

    if (command.rfind("plugin:", 0) == 0) {
      if (!context_.grant || !context_.grant(window.label(), command)) {
        responder->reject("Command " + command + " not allowed by ACL");
        return;
      }
      const std::size_t bar = command.find('|');
      const std::string module = command.substr(7, bar == std::string::npos ? std::string::npos : bar - 7);
      const std::string name = bar == std::string::npos ? "" : command.substr(bar + 1);
      if (serve_builtin(window, module, name, args, *responder)) return;
      // Resources (a pending update) belong to the module that made them.
      if (module == "resources" && name == "close") {
        for (const auto& [owner, plugin] : plugins_) {
          if (plugin->handle("close", args, responder)) return;
        }
        responder->resolve(nullptr);
        return;
      }
      if (auto plugin = this->plugin(module); plugin && plugin->handle(name, args, responder)) return;
      responder->reject("Command " + command + " not found");
      return;
    }
    Invocation invocation{command, std::move(args), this, &window, responder, window.page()};
    if (!handler_ || !handler_(invocation)) responder->reject("Command " + command + " not found");
  }

  // The cheap read-only built-ins of the app, window and event modules.
  bool serve_builtin(GtkAppWindow& window, const std::string& module, const std::string& name, const Json&,
                     Responder& responder) {
    auto* gtk_window = GTK_WINDOW(window.native());
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(gtk_window));
    if (module == "app") {
      if (name == "version") return responder.resolve(context_.version), true;
      if (name == "name") return responder.resolve(context_.product_name), true;
      if (name == "identifier") return responder.resolve(context_.identifier), true;
      return false;
    }
    if (module == "window") {
      if (name == "title") return responder.resolve(window.title()), true;
      if (name == "scale_factor") return responder.resolve(scale), true;
      if (name == "inner_size") {
        GtkAllocation a;
        gtk_widget_get_allocation(GTK_WIDGET(window.view()), &a);
        return responder.resolve(Json{{"width", a.width * scale}, {"height", a.height * scale}}), true;
      }
      if (name == "outer_size") {
        GdkRectangle frame{};
        if (GdkWindow* w = gtk_widget_get_window(GTK_WIDGET(gtk_window))) gdk_window_get_frame_extents(w, &frame);
        return responder.resolve(Json{{"width", frame.width * scale}, {"height", frame.height * scale}}), true;
      }
      if (name == "is_maximized") return responder.resolve(bool(gtk_window_is_maximized(gtk_window))), true;
      if (name == "is_visible") return responder.resolve(bool(gtk_widget_get_visible(GTK_WIDGET(gtk_window)))), true;
      if (name == "is_focused") return responder.resolve(bool(gtk_window_is_active(gtk_window))), true;
      return false;
    }
    if (module == "event") {
      // Nothing is ever emitted to the page, so listening succeeds and hears nothing.
      if (name == "listen") return responder.resolve(++next_event_id_), true;
      if (name == "unlisten") return responder.resolve(nullptr), true;
      return false;
    }
    return false;
  }

  Context context_;
  InvokeKey key_;
  std::string key_hex_;
  InvokeHandler handler_;
  WebKitWebContext* web_context_ = nullptr;
  std::vector<std::unique_ptr<GtkAppWindow>> windows_;
  std::map<std::string, std::shared_ptr<Plugin>, std::less<>> plugins_;
  int exit_status_ = 0;
  unsigned next_event_id_ = 0;
  static constexpr std::size_t kMaxDropped = 4096;
  std::vector<WebKitScriptMessageReply*> dropped_;
};

}  // namespace

Builder::Builder() {
  std::size_t filled = 0;
  while (filled < key_.size()) {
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
  GError* error = nullptr;
  if (!gtk_init_with_args(nullptr, nullptr, nullptr, nullptr, nullptr, &error)) {
    // The counterpart of a missing web-view runtime: there is nothing to show the window on.
    std::string reason = error ? error->message : "cannot open the display";
    if (error) g_error_free(error);
    fatal("Failed to setup app: " + reason);
  }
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
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer data) -> gboolean {
        std::unique_ptr<Ready> ready(static_cast<Ready*>(data));
        try {
          ready->app->create_windows();
        } catch (const std::exception& e) {
          fatal(std::string("Failed to setup app: ") + e.what());
        }
        if (ready->setup) ready->setup(*ready->app);
        return G_SOURCE_REMOVE;
      },
      new Ready{app, std::move(setup_)}, nullptr);

  gtk_main();
  // Detached network tasks may still be running: end without tearing down statics under them.
  std::fflush(nullptr);
  std::_Exit(app->exit_status());
}

}  // namespace quorvanta::platform
