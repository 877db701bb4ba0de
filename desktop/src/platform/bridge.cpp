#include "platform/bridge.h"

#include <webkit2/webkit2.h>

#include <iostream>

#include "platform/runtime.h"

namespace quorvanta::platform {
namespace {

struct Attached {
  Bridge* bridge;
  AppWindow* window;
};

std::shared_ptr<Responder> responder_for(Bridge::Reply kept) {
  // The answer is made in the message's own script context, kept until then. Answers made in a
  // context of our own (a second script engine beside the library's) corrupted the library's
  // heap within a few dozen replies.
  g_object_ref(kept.context);
  // The reply object belongs to the main thread: answers from workers are posted there.
  return std::make_shared<Responder>([kept](bool ok, std::string body) {
    post_to_main([kept, ok, body = std::move(body)] {
      if (ok) {
        // The answer travels as JSON text.
        JSCValue* result = jsc_value_new_string(JSC_CONTEXT(kept.context), body.c_str());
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

// One page command call. Returns TRUE: the reply is kept and answered at most once.
gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* attached = static_cast<Attached*>(data);
  char* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
  std::string payload = text ? text : "";
  g_free(text);
  const char* uri = webkit_web_view_get_uri(attached->window->view());
  attached->bridge->dispatch(*attached->window, payload, uri ? uri : "",
                             {webkit_script_message_reply_ref(reply), jsc_value_get_context(value)});
  return TRUE;
}

}  // namespace

void Bridge::attach(WebKitUserContentManager* content, AppWindow& window) {
  g_signal_connect_data(
      content, "script-message-with-reply-received::quorvanta", G_CALLBACK(&on_message), new Attached{this, &window},
      [](gpointer data, GClosure*) { delete static_cast<Attached*>(data); }, GConnectFlags(0));
}

void Bridge::dispatch(AppWindow& window, const std::string& payload, const std::string& uri, Reply reply) {
  Route route = context_.route ? context_.route({payload, key_hex_, uri, context_.origin, window.label()}) : Route{};
  if (route.kind == Route::Kind::kDrop) {
    std::cerr << route.text << std::endl;
    // Releasing the reply would answer `undefined`, so it is kept (a bounded number of them).
    if (dropped_.size() < kMaxDropped) {
      dropped_.push_back(reply.reply);
    } else {
      webkit_script_message_reply_unref(reply.reply);
    }
    return;
  }
  auto responder = responder_for(reply);
  switch (route.kind) {
    case Route::Kind::kReject:
      responder->reject(std::move(route.text));
      return;
    case Route::Kind::kModule:
      if (builtins_.serve(window, route.module, route.name, *responder)) return;
      if (auto plugin = this->plugin(route.module); plugin && plugin->handle(route.name, route.args, responder)) return;
      responder->reject("Command " + route.command + " not found");
      return;
    case Route::Kind::kCloseResource:
      // Resources (a pending update) belong to the module that made them.
      for (const auto& [owner, plugin] : plugins_) {
        if (plugin->handle("close", route.args, responder)) return;
      }
      responder->resolve(nullptr);
      return;
    case Route::Kind::kHandler:
    case Route::Kind::kDrop: {
      Invocation invocation{route.command, std::move(route.args), &app_, &window, responder, window.page()};
      if (!handler_ || !handler_(invocation)) responder->reject("Command " + route.command + " not found");
      return;
    }
  }
}

}  // namespace quorvanta::platform
