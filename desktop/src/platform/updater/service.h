// The update engine: it checks the release manifest, downloads and verifies the installer, starts
// it and ends the program. The page reaches it through its plugin (page_plugin.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "platform/updater/expected.h"
#include "platform/updater/installer.h"
#include "platform/updater/launch.h"
#include "platform/updater/manifest.h"
#include "platform/updater/minisign.h"

namespace quorvanta::platform::updater {

struct Settings {
  std::string endpoint;
  std::string pubkey;  // Base64 of the minisign public key file
  bool insecure_transport = false;
  std::string current_version;
  std::string product_name;
  long connect_timeout_ms = 10000;
  long stall_timeout_s = 30;  // a server that sends nothing for this long is given up on
  long manifest_timeout_ms = 60000;
  std::size_t max_manifest_bytes = std::size_t{4} << 20;
  std::size_t max_download_bytes = std::size_t{512} << 20;
};

// What the service does to the machine; tests replace all of it.
struct ProcessHooks {
  Launch launch = [](const CommandLine& line) { return spawn_installer(line); };
  std::function<std::vector<std::string>()> program_args = running_program_args;
  std::function<std::optional<std::string>()> system_root;  // SYSTEMROOT, when set
  std::function<std::filesystem::path()> temp_root;         // where the private folder is made
  // Ends the program with status 0 once the installer runs; returns only in tests.
  std::function<void()> end_program;
};

struct Update {
  std::string current_version;
  Manifest manifest;
  Download download;
};

struct CheckOptions {
  std::vector<http::Header> headers;  // extra request headers (page API only)
  long timeout_ms = 0;                // 0: the service's own
};

class Service final {
 public:
  // Fails on an endpoint the transport settings refuse or a public key that does not parse.
  static Expected<std::shared_ptr<Service>> create(Settings settings, ProcessHooks hooks);

  // No update (nullopt) when nothing newer is offered.
  Expected<std::optional<Update>> check(const CheckOptions& options = {}) const;
  // The installer's bytes, verified against the configured key.
  Expected<std::string> download(const Update& update) const;
  // Writes and starts the installer, then ends the program; an error text otherwise.
  std::optional<std::string> install(const Update& update, std::string bytes) const;
  std::optional<std::string> download_and_install(const Update& update) const;

 private:
  Service(Settings settings, ProcessHooks hooks, PublicKey key)
      : settings_(std::move(settings)), hooks_(std::move(hooks)), key_(key) {}

  Settings settings_;
  ProcessHooks hooks_;
  PublicKey key_;
};

// "Quorvanta-0.2.0-installer.exe"
std::string installer_file_name(const std::string& product, const std::string& version, InstallerKind kind);

}  // namespace quorvanta::platform::updater
