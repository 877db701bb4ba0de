#include "platform/web_profile.h"

#include <sys/stat.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/asset_scheme.h"
#include "platform/downloads.h"

namespace quorvanta::platform {
namespace {

// Created when missing; an existing folder of an older run is narrowed to its owner too.
void private_directory(const std::string& dir) {
  if (g_mkdir_with_parents(dir.c_str(), 0700) != 0 || chmod(dir.c_str(), 0700) != 0) {
    std::cerr << "Could not make " << dir << " private: " << std::strerror(errno) << std::endl;
  }
}

using AutomationView = std::function<WebKitWebView*()>;

WebKitWebView* create_automation_view(WebKitAutomationSession*, gpointer data) {
  return (*static_cast<AutomationView*>(data))();
}

void automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  g_signal_connect(session, "create-web-view", G_CALLBACK(&create_automation_view), data);
}

}  // namespace

void prepare_web_engine() {
  // Open all day, the page's script heap would grow to twice what it holds before a full
  // collection, and freed memory would stay with the process. The engine's small-footprint mode
  // grows it by a fifth and hands freed memory back; a value set by the user is kept.
  g_setenv("JSC_forceMiniVMMode", "1", FALSE);
}

WebKitWebContext* open_web_profile(const Context& context, std::function<WebKitWebView*()> automation_view) {
  const std::string data_dir = std::string(g_get_user_data_dir()) + "/" + context.identifier;
  const std::string cache_dir = std::string(g_get_user_cache_dir()) + "/" + context.identifier;
  // The profile holds the session tokens: other accounts of the machine may not read it.
  for (const std::string& dir : {data_dir, cache_dir}) private_directory(dir);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new("base-data-directory", data_dir.c_str(),
                                                                   "base-cache-directory", cache_dir.c_str(), nullptr);
  // Kept open all day, the page's web process would otherwise stay at the high-water mark of its
  // collector, compiled code and caches. Its footprint is read every 5 s: from 132 MB the engine
  // trims its caches, past 360 MB it gives all of that back; the page is never ended for its size.
  WebKitMemoryPressureSettings* pressure = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(pressure, 400);  // MB
  // The strict threshold first: a conservative one at or above the strict one in place is refused.
  webkit_memory_pressure_settings_set_strict_threshold(pressure, 0.9);
  webkit_memory_pressure_settings_set_conservative_threshold(pressure, 0.33);
  webkit_memory_pressure_settings_set_kill_threshold(pressure, 0);
  webkit_memory_pressure_settings_set_poll_interval(pressure, 5);  // seconds
  auto* profile = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data,
                                                  "memory-pressure-settings", pressure, nullptr));
  webkit_memory_pressure_settings_free(pressure);
  g_object_unref(data);

  register_asset_scheme(profile, context.origin, context.serve_asset);
  downloads::attach(profile);

  if (context.automation) {
    webkit_web_context_set_automation_allowed(profile, TRUE);
    // Lives as long as the profile, which lives as long as the program.
    g_signal_connect(profile, "automation-started", G_CALLBACK(&automation_started),
                     new AutomationView(std::move(automation_view)));
  }
  return profile;
}

}  // namespace quorvanta::platform
