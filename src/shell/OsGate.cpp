/*
 * Decides from a reported version whether the game may start, and shows the reason when it may
 * not. OsRefusal builds the text and PassOsGate displays it. A version that could not be read is
 * let through. HostOsVersion reports kPlatformHost, which matches neither platform tested in
 * OsRefusal, so it passes as well.
 */
#include "shell/OsGate.h"

#include "platform/MessageBox.h"
#include "platform/TextCompare.h"

#include <array>
#include <cstdio>

namespace {

struct ProductName {
    const char* productType;
    const char* name;
};

constexpr std::array kNtProducts{ProductName{"WINNT", "Microsoft Windows NT Workstation"},
                                 ProductName{"SERVERNT", "Microsoft Windows NT Server"}};

// The name of a refused NT system, or nullptr when it is allowed.
const char* RefusedNtName(const OsVersionInfo& version) {
    const char* name = version.major <= 4   ? "Microsoft Windows NT"
                       : version.major == 5 ? "Microsoft Windows 2000"
                                            : nullptr;
    for (const auto& product : kNtProducts) {
        if (platform::EqualsIgnoringCase(version.productType, product.productType)) {
            // A product type match replaces the general name picked by major version: 4 with
            // "SERVERNT" becomes "Microsoft Windows NT Server".
            name = product.name;
        }
    }
    return name;
}

} // namespace

std::optional<std::string> OsRefusal(const OsVersionInfo& version) {
    if (!version.known) {
        return std::nullopt;
    }
    const char* name = nullptr;
    if (version.platformId == kPlatformWin32s) {
        name = "Microsoft Win32s";
    } else if (version.platformId == kPlatformNT) {
        name = RefusedNtName(version);
    }
    if (name == nullptr) {
        return std::nullopt;
    }
    char text[512];
    // The text is cut at 511 characters plus the terminator, so a long service pack string cannot
    // overrun the buffer. Only the low 16 bits of the build are printed: 0x040A0457 shows as 1111.
    std::snprintf(text, sizeof text,
                  "You cannot play Tollbury Tykelet on your OS %sversion %u.%u %s (Build %u)\n",
                  name, version.major, version.minor, version.servicePack.c_str(),
                  version.build & 0xFFFFu);
    return std::string(text);
}

OsVersionInfo HostOsVersion() {
    OsVersionInfo host;
    host.known = true;
    host.platformId = kPlatformHost;
    return host;
}

bool PassOsGate(const OsVersionInfo& version) {
    const auto refusal = OsRefusal(version);
    if (refusal) {
        platform::ShowMessageBox(refusal->c_str(), "OS Problem",
                                 platform::MessageBoxIcon::Information);
    }
    return !refusal;
}
