/*
 * Compares the invocation's command name in turn and starts the matching work, whose outcome
 * travels back through the invocation's responder as a value or an error. The screenshot is
 * answered before the handler returns, the update commands from spawned tasks and the API request
 * from a callback, so a true result means the call was claimed, not that it has finished. API
 * arguments are checked before the request starts, and a bad one rejects the call.
 */
#include "lib/dispatcher.h"

#include <map>

#include "lib/commands/capture_command.h"
#include "lib/commands/update_commands.h"
#include "platform/runtime.h"

namespace quorvanta::dispatch {

namespace {

using platform::Json;
constexpr std::string_view kApiRequest = "desktop_api_request";

std::string argument_error(std::string_view key, std::string_view command, std::string_view reason) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(reason);
}

// The JSON reader's message without its internal error id.
std::string reader_message(const std::exception& e) {
  std::string_view text = e.what();
  // For example "[json.exception.type_error.302] type must be string" becomes "type must be
  // string"; text without the closing "] " is kept whole.
  if (text.starts_with("[json.exception.")) {
    if (auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

// The returned value is the error, so nullopt means success. An absent optional key is also a
// success and leaves `out` empty.
template <typename T>
std::optional<std::string> read(const Json& args, std::string_view key, bool required, std::optional<T>& out) {
  auto it = args.is_object() ? args.find(key) : args.end();
  // Arguments that are not an object count as having no keys. An explicit null is treated as
  // absent for an optional key only; for a required one it goes on to the conversion, which
  // reports a wrong type instead of a missing key.
  if (!args.is_object() || it == args.end() || (!required && it->is_null())) {
    if (!required) return std::nullopt;
    return argument_error(key, kApiRequest,
                          "command " + std::string(kApiRequest) + " missing required key " + std::string(key));
  }
  try {
    out = it->template get<T>();
  } catch (const Json::exception& e) {
    return argument_error(key, kApiRequest, reader_message(e));
  }
  return std::nullopt;
}

void answer(platform::Responder& responder, commands::Outcome outcome) {
  if (outcome.ok) {
    responder.resolve(outcome.value);
  } else {
    responder.reject(std::move(outcome.error));
  }
}

}  // namespace

std::optional<std::string> read_api_request(const Json& args, commands::DesktopApiRequest& out) {
  std::optional<std::string> method, url, body, body_encoding, response_encoding;
  std::optional<std::map<std::string, std::string>> headers;
  if (auto e = read(args, "method", true, method)) return e;
  if (auto e = read(args, "url", true, url)) return e;
  if (auto e = read(args, "headers", true, headers)) return e;
  if (auto e = read(args, "body", false, body)) return e;
  if (auto e = read(args, "body_encoding", false, body_encoding)) return e;
  if (auto e = read(args, "response_encoding", false, response_encoding)) return e;
  // Filled only after all six reads pass, so a failure leaves `out` untouched. The three
  // dereferenced values are set by then, because a required read either sets its value or returns
  // an error.
  out = {std::move(*method), std::move(*url),          std::move(*headers),
         std::move(body),    std::move(body_encoding), std::move(response_encoding)};
  return std::nullopt;
}

bool invoke_handler(platform::Invocation& invocation) {
  const std::string& name = invocation.command;
  if (name == "capture_window_screenshot") {
    answer(*invocation.responder, commands::capture_window_screenshot(*invocation.app, invocation.window));
    return true;
  }
  if (name == kApiRequest) {
    commands::DesktopApiRequest request;
    if (auto error = read_api_request(invocation.args, request)) {
      invocation.responder->reject(std::move(*error));
      // Still true after a rejection: the name was recognised, and false would make the bridge
      // treat the command as not found.
      return true;
    }
    // On the transfer loop, beside every other call; the page's going away ends it.
    commands::desktop_api_request(
        request,
        [responder = invocation.responder](commands::Outcome outcome) { answer(*responder, std::move(outcome)); },
        invocation.page);
    return true;
  }
  if (name == "check_for_updates") {
    // The task may run after this function has returned, so it captures its own copies of the app
    // and responder instead of the invocation reference.
    platform::spawn([app = invocation.app, responder = invocation.responder] {
      answer(*responder, commands::check_for_updates(*app));
    });
    return true;
  }
  if (name == "install_update_and_restart") {
    platform::spawn([app = invocation.app, responder = invocation.responder] {
      answer(*responder, commands::install_update_and_restart(*app));
    });
    return true;
  }
  return false;
}

}  // namespace quorvanta::dispatch
