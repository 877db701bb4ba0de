/*
 * Serves the page's update commands on worker threads and keeps checked updates under numeric ids
 * between calls. handle passes a known command to serve, whose JSON result resolves the responder
 * and whose exceptions reject it with their text. `check` hands out the id that the other commands
 * must give back, and `install` also needs an earlier `download`. mutex_ guards the map, the id
 * counter and the downloaded bytes, and is not held while the service works.
 */
#include "platform/updater/page_plugin.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime.h"

namespace quorvanta::platform::updater {
namespace {

Json update_json(std::uint32_t rid, const Update& u) {
  Json j = Json::object();
  j["rid"] = rid;
  j["available"] = true;
  j["currentVersion"] = u.current_version;
  j["version"] = u.manifest.version_text;
  // A missing date or body is sent as null, so the object has the same keys each time.
  j["date"] = u.manifest.pub_date ? Json(format_release_date(*u.manifest.pub_date)) : Json(nullptr);
  j["body"] = u.manifest.notes ? Json(*u.manifest.notes) : Json(nullptr);
  j["rawJson"] = u.manifest.raw;
  return j;
}

}  // namespace

bool PagePlugin::release(std::uint32_t rid) {
  std::lock_guard lock(mutex_);
  // Only the map's reference goes; a download or install already running has its own shared_ptr
  // and can finish.
  return held_.erase(rid) > 0;
}

bool PagePlugin::handle(std::string_view command, const Json& args, std::shared_ptr<Responder> responder) {
  if (command != "check" && command != "download" && command != "install" && command != "download_and_install" &&
      command != "close")
    return false;
  // The page's calls come in on the main thread; the network work does not belong there.
  auto self = shared_from_this();
  // `self` keeps the plugin alive until the task ends, and the name is copied because `command` is
  // only a view.
  spawn([self, name = std::string(command), args, responder] {
    try {
      responder->resolve(self->serve(name, args));
    } catch (const std::exception& e) {
      responder->reject(e.what());
    }
  });
  return true;
}

Json PagePlugin::serve(std::string_view command, const Json& args) {
  using Failure = std::runtime_error;
  if (command == "check") {
    CheckOptions options;
    if (auto it = args.find("headers"); it != args.end() && it->is_array()) {
      // Entries that are not a pair of strings are skipped without an error.
      for (const auto& pair : *it)
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
          options.headers.push_back({pair[0].get<std::string>(), pair[1].get<std::string>()});
    }
    // Clamped before the conversion: a double past the range of long has no defined value.
    if (auto it = args.find("timeout"); it != args.end() && it->is_number() && it->get<double>() > 0)
      options.timeout_ms = static_cast<long>(std::min(it->get<double>(), double(kMaxCheckTimeoutMs)));
    auto checked = service_->check(options);
    if (!checked) throw Failure(checked.error());
    // A successful check without an update answers null and uses up no id.
    if (!*checked) return nullptr;
    std::lock_guard lock(mutex_);
    const std::uint32_t rid = next_rid_++;
    auto held = std::make_shared<Held>(Held{std::move(**checked), std::nullopt});
    // Ids are handed out in rising order and the map sorts by them, so begin() is the oldest:
    // adding 17 while 1 to 16 are held drops 1.
    held_[rid] = held;
    // A page that never closes what it checked keeps only the latest few.
    while (held_.size() > kMaxHeld) held_.erase(held_.begin());
    return update_json(rid, held->update);
  }

  auto rid_value = args.find("rid");
  // The range is tested before the conversion to 32 bits, which would otherwise turn 4294967297
  // into 1.
  if (rid_value == args.end() || !rid_value->is_number_integer() || rid_value->get<std::int64_t>() < 0 ||
      rid_value->get<std::int64_t>() > UINT32_MAX)
    throw Failure("missing update resource id `rid`");
  const auto rid = rid_value->get<std::uint32_t>();
  if (command == "close") {
    if (!release(rid)) throw Failure("the update resource " + std::to_string(rid) + " does not exist");
    return nullptr;
  }
  std::shared_ptr<Held> held;
  {
    std::lock_guard lock(mutex_);
    auto it = held_.find(rid);
    if (it == held_.end()) throw Failure("the update resource " + std::to_string(rid) + " does not exist");
    held = it->second;
  }
  if (command == "download") {
    auto bytes = service_->download(held->update);
    if (!bytes) throw Failure(bytes.error());
    const std::size_t length = bytes->size();
    std::lock_guard lock(mutex_);
    held->bytes = std::move(*bytes);
    return Json{{"contentLength", length}};
  }
  if (command == "install") {
    std::optional<std::string> bytes;
    {
      std::lock_guard lock(mutex_);
      // Taking the bytes out makes them good for one install: a second or simultaneous call finds
      // none, and a failed install needs a new download.
      bytes.swap(held->bytes);
    }
    if (!bytes) throw Failure("the update has not been downloaded");
    if (auto failed = service_->install(held->update, std::move(*bytes))) throw Failure(*failed);
    return nullptr;
  }
  // Only `download_and_install` gets here; it does not use bytes kept by an earlier `download`.
  if (auto failed = service_->download_and_install(held->update)) throw Failure(*failed);
  return nullptr;
}

}  // namespace quorvanta::platform::updater
