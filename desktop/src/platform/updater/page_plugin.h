// The update service as the page's plugin `updater`: `check`, `download`, `install`,
// `download_and_install`, and `close` of an update the page checked (what the page API's `close`
// asks of `plugin:resources|close`). The page names a checked update by its resource id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/invocation.h"
#include "platform/updater/service.h"

namespace quorvanta::platform::updater {

class PagePlugin final : public Plugin, public std::enable_shared_from_this<PagePlugin> {
 public:
  explicit PagePlugin(std::shared_ptr<const Service> service) : service_(std::move(service)) {}

  const std::shared_ptr<const Service>& service() const { return service_; }

  bool handle(std::string_view command, const Json& args, std::shared_ptr<Responder> responder) override;
  bool release(std::uint32_t rid);

 private:
  struct Held {
    Update update;
    std::optional<std::string> bytes;  // after `download`
  };
  Json serve(std::string_view command, const Json& args);

  std::shared_ptr<const Service> service_;
  std::mutex mutex_;
  std::map<std::uint32_t, std::shared_ptr<Held>> held_;
  static constexpr std::size_t kMaxHeld = 16;
  static constexpr long kMaxCheckTimeoutMs = 600000;
  std::uint32_t next_rid_ = 1;
};

}  // namespace quorvanta::platform::updater
