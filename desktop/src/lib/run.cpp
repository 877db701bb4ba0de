/*
 * Assembles the application context from the config constants and starts the builder with it. The
 * command handler and setup hook are registered first; the context is then built on a thread of
 * its own with a larger stack, joined, and moved into the builder's event loop. A failure on that
 * thread comes back as a flag and ends the program from the starting thread.
 */
#include "lib/run.h"

#include <pthread.h>

#include <cstring>
#include <regex>
#include <stdexcept>

#include "build_config.h"
#include "lib/assets/asset_resolver.h"
#include "lib/bridge_route.h"
#include "lib/commands/update_commands.h"
#include "lib/dispatcher.h"
#include "lib/grant.h"
#include "platform/app.h"
#include "platform/fatal.h"
#include "platform/page_scripts.h"

namespace quorvanta {

namespace {

constexpr std::size_t kContextStack = 0x800000;  // the context builder is deep; 8 MiB

platform::Context build_context() {
  // Exactly three numbers without leading zeros, then optional pre-release and build parts:
  // "1.4.0-beta.2" passes, while "1.4" and "01.4.0" do not.
  static const std::regex kSemver(R"(^(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*)(-[0-9A-Za-z.-]+)?(\+[0-9A-Za-z.-]+)?$)");
  if (!std::regex_match(std::string(config::kVersion), kSemver)) throw std::runtime_error("the version does not parse");

  platform::Context context;
  context.product_name = config::kProductName;
  context.version = config::kVersion;
  context.identifier = config::kAppIdentifier;
  context.origin = config::kPageOrigin;
  context.windows.push_back({std::string(config::kMainWindowLabel), std::string(config::kProductName), "index.html",
                             config::kWindowWidth, config::kWindowHeight, config::kWindowMinWidth,
                             config::kWindowMinHeight});
  context.serve_asset = [](std::string_view url) { return assets::serve(assets::embedded(), url); };
  for (std::string_view script : platform::page_scripts()) context.page_scripts.emplace_back(script);
  context.route = [](const platform::BridgeMessage& message) {
    // Static, so the check is wrapped once, on the first message, and reused for later ones.
    static const platform::GrantCheck kGrant = grant::allows;
    return bridge::route(message, kGrant);
  };
  context.automation = config::kAutomation;
  context.uri_test_launcher = config::kUriTestLauncher;
  return context;
}

struct ContextJob {
  platform::Context context;
  bool failed = false;
};

void* context_thread(void* data) {
  auto* job = static_cast<ContextJob*>(data);
  try {
    job->context = build_context();
  } catch (...) {
    // An exception leaving a thread's start function would terminate the process, so only this
    // flag crosses over to the joining thread.
    job->failed = true;
  }
  return nullptr;
}

platform::Context build_context_on_its_thread() {
  ContextJob job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kContextStack);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, context_thread, &job);
  pthread_attr_destroy(&attr);
  // pthread functions return their error code instead of setting errno, hence strerror(rc).
  if (rc != 0) platform::fatal(std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc));
  pthread_setname_np(thread, "app-context");
  // The job lives in this stack frame, so the join must come before it is read or goes out of
  // scope.
  pthread_join(thread, nullptr);
  if (job.failed) platform::fatal("the generated application context failed during its creation");
  return std::move(job.context);
}

}  // namespace

void run() {
  platform::Builder builder;  // draws this run's invoke key
  builder.invoke_handler(dispatch::invoke_handler);
  builder.setup([](platform::App& app) { commands::register_updater_plugin(app); });
  builder.run(build_context_on_its_thread());
}

}  // namespace quorvanta
