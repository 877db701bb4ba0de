#include "platform/app_window.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "platform/browser.h"
#include "platform/navigation_policy.h"

namespace quorvanta::platform {
namespace {

void leave_page(WebKitWebView* view, const Context& context, const std::string& uri, navigation::Action verdict) {
  if (verdict == navigation::Action::kLaunch) {
    open_in_browser(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))), uri, context.uri_test_launcher);
  } else if (navigation::same_origin(uri, context.origin)) {
    std::cerr << "Refused to open a second window of the page" << std::endl;
  } else {
    // The scheme only: an address may carry what is not ours to log.
    std::cerr << "Refused to open an address of scheme " << uri.substr(0, std::min<std::size_t>(uri.find(':'), 32))
              << std::endl;
  }
}

// The window only ever shows the page origin: other addresses go to the user's browser or nowhere.
gboolean decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                       gpointer data) {
  const Context& context = *static_cast<const Context*>(data);
  const std::string& origin = context.origin;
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
  leave_page(view, context, target, verdict);
  return TRUE;
}

// window.open: no second window is ever made.
GtkWidget* create_view(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
  const Context& context = *static_cast<const Context*>(data);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string target = uri ? uri : "";
  leave_page(view, context, target, navigation::for_new_window(target, context.origin));
  return nullptr;
}

// A load of another origin that fails leaves the page as it is, never an error page in its place.
gboolean load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, gpointer data) {
  return !navigation::same_origin(uri ? uri : "", static_cast<const Context*>(data)->origin);
}

// The close button (the window manager's request): the window leaves the screen at once, and
// the page may finish storing what it holds (drafts, queued changes) before the window and its
// web process go. A page that does not finish in time is not waited for.
struct Closing {
  GtkWidget* window;
  bool done = false;
};
constexpr guint kCloseGraceMs = 3000;
constexpr char kClosingScript[] =
    "const work = [];"
    "dispatchEvent(new CustomEvent('quorvanta:closing', {detail: {waitUntil: (p) => work.push(p)}}));"
    "await Promise.allSettled(work);";

void finish_close(Closing& closing) {
  if (closing.done) return;
  closing.done = true;
  gtk_widget_destroy(closing.window);
}

gboolean close_requested(GtkWidget* window, GdkEvent*, gpointer view) {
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

// Keys typed once the window shows but before the page has a document reach a web process that
// drops them. Held here from the start, they go to the page in order once the page shell says its
// own hold (or the sign-in copy's focused field) is in place, or at the latest when the first load
// ends; from then on keys pass straight through. The message only lets keys go sooner, so any
// frame may send it.
class EarlyKeys {
 public:
  static void attach(WebKitWebView* view, WebKitUserContentManager* content) {
    auto* keys = new EarlyKeys;
    g_object_set_data_full(G_OBJECT(view), "quorvanta-early-keys", keys,
                           [](gpointer data) { delete static_cast<EarlyKeys*>(data); });
    for (const char* signal : {"key-press-event", "key-release-event"}) {
      g_signal_connect(view, signal, G_CALLBACK(&EarlyKeys::hold), keys);
    }
    if (webkit_user_content_manager_register_script_message_handler(content, "quorvantaKeys")) {
      g_signal_connect_object(
          content, "script-message-received::quorvantaKeys",
          G_CALLBACK(+[](WebKitUserContentManager*, JSCValue*, gpointer v) {
            auto* view = WEBKIT_WEB_VIEW(v);
            static_cast<EarlyKeys*>(g_object_get_data(G_OBJECT(view), "quorvanta-early-keys"))->release(view);
          }),
          view, GConnectFlags(0));
    }
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView* v, WebKitLoadEvent event, gpointer data) {
                       if (event == WEBKIT_LOAD_FINISHED) static_cast<EarlyKeys*>(data)->release(v);
                     }),
                     keys);
    // A first load that fails or a web process that ends must not keep the keyboard.
    g_signal_connect(view, "load-failed",
                     G_CALLBACK(+[](WebKitWebView* v, WebKitLoadEvent, gchar*, GError*, gpointer data) {
                       static_cast<EarlyKeys*>(data)->release(v);
                       return FALSE;
                     }),
                     keys);
    g_signal_connect(view, "web-process-terminated",
                     G_CALLBACK(+[](WebKitWebView* v, WebKitWebProcessTerminationReason, gpointer data) {
                       static_cast<EarlyKeys*>(data)->release(v);
                     }),
                     keys);
  }

  ~EarlyKeys() {
    for (GdkEvent* event : held_) gdk_event_free(event);
  }

 private:
  static gboolean hold(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* keys = static_cast<EarlyKeys*>(data);
    if (!keys->holding_) return FALSE;
    keys->held_.push_back(gdk_event_copy(reinterpret_cast<GdkEvent*>(event)));
    return TRUE;
  }

  void release(WebKitWebView* view) {
    if (!holding_) return;
    holding_ = false;
    std::vector<GdkEvent*> held = std::move(held_);
    for (GdkEvent* event : held) {
      gtk_widget_event(GTK_WIDGET(view), event);
      gdk_event_free(event);
    }
  }

  bool holding_ = true;
  std::vector<GdkEvent*> held_;
};

}  // namespace

std::string AppWindow::title() const {
  const char* t = gtk_window_get_title(GTK_WINDOW(window_));
  return t ? t : "";
}

std::unique_ptr<AppWindow> open_window(WebKitWebContext* profile, const Context& context, const WindowConfig& config,
                                       const std::string& key_hex, const AttachBridge& attach_bridge) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The page globals and the run's key go to documents of the page origin only.
  const std::string own_documents = context.origin + "/*";
  const char* const allow_list[] = {own_documents.c_str(), nullptr};
  for (std::string script : context.page_scripts) {
    if (auto at = script.find("__QUORVANTA_INVOKE_KEY__"); at != std::string::npos) {
      script.replace(at, std::strlen("__QUORVANTA_INVOKE_KEY__"), key_hex);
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
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", profile, "user-content-manager", content,
                                   "is-controlled-by-automation", context.automation ? TRUE : FALSE, nullptr));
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

  auto entry = std::make_unique<AppWindow>(config.label, window, view);
  attach_bridge(content, *entry);
  gpointer policy_data = const_cast<Context*>(&context);
  g_signal_connect(window, "delete-event", G_CALLBACK(&close_requested), view);
  g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { gtk_main_quit(); }), nullptr);
  g_signal_connect(view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer w) { gtk_widget_destroy(GTK_WIDGET(w)); }),
                   window);
  g_signal_connect(view, "decide-policy", G_CALLBACK(&decide_policy), policy_data);
  g_signal_connect(view, "create", G_CALLBACK(&create_view), policy_data);
  g_signal_connect(view, "load-failed", G_CALLBACK(&load_failed), policy_data);
  // A navigation or reload replaces the document once it commits; a crash ends it at once.
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer w) {
                     if (event == WEBKIT_LOAD_COMMITTED) static_cast<AppWindow*>(w)->page_gone();
                   }),
                   entry.get());
  g_signal_connect(view, "web-process-terminated",
                   G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer w) {
                     static_cast<AppWindow*>(w)->page_gone();
                   }),
                   entry.get());

  EarlyKeys::attach(view, content);
  webkit_web_view_load_uri(view, (context.origin + "/" + config.url).c_str());
  gtk_widget_show_all(window);
  return entry;
}

}  // namespace quorvanta::platform
