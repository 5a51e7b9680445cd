#include "core/BuiltInDataFolders.h"

DataFolders BuiltInDataFolders(const std::filesystem::path& programPath) {
    namespace fs = std::filesystem;
    if (programPath.is_absolute()) {
        // Relative to the program's folder, as the install rules lay it out.
        const fs::path installed =
            (programPath.parent_path() / TYKELET_INSTALLED_DATA_DIR).lexically_normal();
        std::error_code ignored;
        if (fs::is_directory(installed, ignored)) {
            return {(installed / "install").string(), (installed / "cd").string()};
        }
    }
    return {TYKELET_DEFAULT_INSTALL_PATH, TYKELET_DEFAULT_CD_PATH};
}
