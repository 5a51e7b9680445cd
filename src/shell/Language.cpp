/*
 * Turns the language setting into a table index and a window title. SelectLanguage searches with
 * FindLanguage and stores g_LanguageIndex and g_Title only on a match, so an unknown language
 * leaves both as they were. CreateMainWindow reads g_Title when it makes the window, so the
 * language has to be selected before that.
 */
#include "shell/Language.h"

#include "platform/MessageBox.h"
#include "platform/TextCompare.h"

#include <algorithm>
#include <array>

const char* g_Title = "Tollbury Tykelet";

namespace {

struct LanguageEntry {
    const char* language;
    const char* title;
};

constexpr std::array<LanguageEntry, kLanguageCount> kLanguages{{
    {"USEnglish", "Tollbury Tykelet"},
    {"UKEnglish", "Tollbury Tykelet"},
    {"German", "Tollbury Tykelet"},
    {"French", "Tollbury Tykelet"},
    {"Danish", "Tollbury Tykelet"},
    {"Swedish", "Tollbur Tykelet"},
    {"Dutch", "Tollbury Tykelet"},
    {"Norwegian", "Tollbur Tykelet"},
    {"Finnish", "Tollbury Tykelet"},
}};

} // namespace

std::optional<int32_t> FindLanguage(std::string_view language) {
    const auto found = std::ranges::find_if(kLanguages, [language](const LanguageEntry& entry) {
        return platform::EqualsIgnoringCase(language, entry.language);
    });
    if (found == kLanguages.end()) {
        return std::nullopt;
    }
    // The index is the row's position, so reordering the table changes what g_LanguageIndex means:
    // "German" gives 2.
    return int32_t(found - kLanguages.begin());
}

const char* LanguageTitle(int32_t index) {
    return kLanguages[size_t(index)].title;
}

bool SelectLanguage(std::string_view language) {
    const auto index = FindLanguage(language);
    if (!index) {
        platform::ShowMessageBox("Language type not recognised", "Error",
                                 platform::MessageBoxIcon::Error);
        return false;
    }
    g_LanguageIndex = *index;
    g_Title = LanguageTitle(*index);
    return true;
}
