/*
 * Translates platform surface answers into display codes through one table, and codes back into
 * names and texts through another. Both rely on their rows standing in the order of an enum. A
 * code without a row gives empty text instead of failing.
 */
#include "GSI/dd/DDResult.h"

#include "core/FatalError.h"

#include <array>

namespace {

struct ErrorEntry {
    const char* name;
    const char* description;
};

constexpr std::array kErrors{
#define GSI_DD_ERROR_ENTRY(name, text) ErrorEntry{"DDERR_" #name, text},
    GSI_DD_ERRORS(GSI_DD_ERROR_ENTRY)
#undef GSI_DD_ERROR_ENTRY
};
static_assert(kErrors.size() == size_t(gsi_detail::DDErrorIndex::Count));

// Undoes -1 - index: -1 gives entry 0, while DD_OK gives -1 and so null. Widening first keeps the
// negation of INT32_MIN from overflowing.
const ErrorEntry* EntryOf(int32_t result) {
    const int64_t index = -int64_t(result) - 1;
    return index >= 0 && index < int64_t(kErrors.size()) ? &kErrors[size_t(index)] : nullptr;
}

// Indexed by platform::SurfaceResult.
constexpr GSI_DDResult kSurfaceResults[] = {
    DD_OK,
    DDERR_SURFACEBUSY,
    DDERR_WASSTILLDRAWING,
    DDERR_SURFACELOST,
    DDERR_INVALIDRECT,
    DDERR_INVALIDPARAMS,
    DDERR_NOTLOCKED,
    DDERR_NOCOLORKEY,
    DDERR_UNSUPPORTED,
    DDERR_OUTOFMEMORY,
    DDERR_OUTOFVIDEOMEMORY,
    DDERR_GENERIC,
};
// Catches a missing or extra row, but not two rows swapped.
static_assert(std::size(kSurfaceResults) == size_t(platform::SurfaceResult::Generic) + 1);

} // namespace

GSI_DDResult GSI_DDResultOf(platform::SurfaceResult result) {
    return kSurfaceResults[size_t(result)];
}

const char* GSI_DDErrorName(int32_t result) {
    const ErrorEntry* entry = EntryOf(result);
    return entry ? entry->name : "";
}

std::string GSI_DDErrorText(int32_t result) {
    const ErrorEntry* entry = EntryOf(result);
    if (!entry) {
        return {};
    }
    return std::string(entry->name) + "\t\t\n" + entry->description;
}

void GSI_DDReportError(int32_t result, const char* sourceFile, int line) {
    FatalError("%s\nin %s - Line %d", GSI_DDErrorText(result).c_str(), sourceFile, line);
}
