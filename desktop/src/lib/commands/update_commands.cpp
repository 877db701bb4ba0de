/*
 * Connects the page's update commands to the update service. register_updater_plugin has to run
 * first: it creates the service and stores it in the app as the "updater" plugin, where both
 * commands look it up. One command only reports what a check finds; the other runs its own check,
 * then downloads and installs. Errors from the service become the failure text of the Outcome.
 */
#include "lib/commands/update_commands.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "build_config.h"
#include "platform/runtime.h"
#include "platform/updater/page_plugin.h"

namespace quorvanta::commands {
namespace {

namespace updater = platform::updater;

constexpr const char* kNotAvailable = "the update service is not available";

std::shared_ptr<const updater::Service> service_of(platform::App& app) {
  // A plugin of another type casts to null, which the callers report as kNotAvailable. The
  // returned pointer shares ownership, so the service stays alive during a blocking call.
  auto plugin = std::dynamic_pointer_cast<updater::PagePlugin>(app.plugin("updater"));
  return plugin ? plugin->service() : nullptr;
}

Json or_null(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

}  // namespace

Outcome check_for_updates(platform::App& app) {
  const std::string current_version(config::kVersion);
  auto service = service_of(app);
  if (!service) return Outcome::failure(kNotAvailable);
  auto checked = service->check();
  // The result has two layers: a failed check carries an error, while a successful one may still
  // be empty, meaning that no update is offered.
  if (!checked) return Outcome::failure(checked.error());

  Json info = Json::object();  // keys in this order
  info["available"] = checked->has_value();
  info["current_version"] = current_version;
  // Set to null first so that the page finds the same five keys with or without an update; a later
  // assignment replaces the value and keeps the key's place.
  info["version"] = nullptr;
  info["body"] = nullptr;
  info["date"] = nullptr;
  if (const auto& update = *checked) {
    info["version"] = update->manifest.version_text;
    info["body"] = or_null(update->manifest.notes);
    info["date"] =
        update->manifest.pub_date ? Json(updater::format_release_date(*update->manifest.pub_date)) : Json(nullptr);
  }
  return Outcome::success(std::move(info));
}

Outcome install_update_and_restart(platform::App& app) {
  auto service = service_of(app);
  if (!service) return Outcome::failure(kNotAvailable);
  // Checks afresh instead of relying on an earlier check_for_users call, so the update installed
  // is the one offered now.
  auto checked = service->check();
  if (!checked) return Outcome::failure(checked.error());
  if (!*checked) return Outcome::success(nullptr);
  // On success the program ends here and the page is never answered.
  if (auto failed = service->download_and_install(**checked)) return Outcome::failure(*failed);
  return Outcome::failure("the installer was started but the program did not end");
}

void register_updater_plugin(platform::App& app) {
  updater::Settings settings;
  settings.endpoint = std::string(config::kUpdateEndpoint);
  settings.pubkey = std::string(config::kUpdatePubkey);
  settings.insecure_transport = config::kUpdateInsecureTransport;
  settings.current_version = std::string(config::kVersion);
  settings.product_name = std::string(config::kProductName);

  updater::ProcessHooks hooks;
  hooks.launch = [](const updater::CommandLine& line) {
    return updater::spawn_installer(line, config::kUpdateTestLauncher);
  };
  hooks.system_root = []() -> std::optional<std::string> {
    // getenv returns null for an unset variable, and a string cannot be built from null.
    const char* root = std::getenv("SYSTEMROOT");
    return root ? std::optional<std::string>(root) : std::nullopt;
  };
  // Never returns, so it must not run on the main thread, where it would keep the posted exit from
  // running. The loop is needed because pause() returns after each handled signal. The app is
  // captured by reference and has to outlive the service that holds this hook.
  hooks.end_program = [&app] {
    platform::post_to_main([&app] { app.exit(0); });
    for (;;) ::pause();  // the promise stays unanswered while the loop ends the process
  };
  // A failure leaves the program without an update service; the commands then say so.
  if (auto service = updater::Service::create(std::move(settings), std::move(hooks)))
    app.register_plugin("updater", std::make_shared<updater::PagePlugin>(*service));
}

}  // namespace quorvanta::commands
