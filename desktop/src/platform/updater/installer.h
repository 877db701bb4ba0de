// What the downloaded package is, told from its content, and the installer inside an archive.
#pragma once

#include <cstddef>
#include <string>

#include "platform/updater/expected.h"

namespace quorvanta::platform::updater {

enum class InstallerKind { Nsis, Msi };

struct Installer {
  InstallerKind kind;
  std::string bytes;
};

// Larger archive members are refused rather than inflated into memory.
inline constexpr std::size_t kMaxInstallerBytes = std::size_t{512} << 20;

// MZ: NSIS; the compound-file signature: MSI; a ZIP archive: the first ".exe" or ".msi" member.
// Anything else: "invalid updater binary format".
Expected<Installer> detect_installer(std::string bytes);

// ".exe" or ".msi".
const char* extension(InstallerKind kind);

}  // namespace quorvanta::platform::updater
