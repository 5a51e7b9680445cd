// The operating-system gate: which systems the game refuses to start on,
// decided from the version the system reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum OsPlatformId : uint32_t {
    kPlatformWin32s = 0,
    kPlatformWindows = 1, // the Windows 95 family
    kPlatformNT = 2,
    kPlatformHost = 0x100, // any system that is not Windows
};

struct OsVersionInfo {
    bool known = false; // false: the version could not be read
    uint32_t platformId = kPlatformHost;
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    std::string servicePack;
    std::string productType; // NT only: the system's product type value
};

// The refusal text, or nothing when the game may start.
std::optional<std::string> OsRefusal(const OsVersionInfo& version);

// What this system reports.
OsVersionInfo HostOsVersion();

// Shows the refusal ("OS Problem") and answers false, or answers true.
bool PassOsGate(const OsVersionInfo& version);
