// tykelet-datagen [--sources DIR] [--only TEXT] [--threads N] OUT: generates the
// free data set described by DIR/manifest/*.txt into OUT/cd and OUT/install,
// and (unless --only) the game's desktop icon into OUT/icons.
#include "Generator.h"
#include "Icon.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

// Exit status 2 means the words were wrong, 1 that loading, generating or making the icons failed,
// and 0 success.
int main(int argc, char** argv) {
    datagen::Options options;
    options.sources = TYKELET_DATAGEN_SOURCES;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An option standing last has no value, so it fails its own test; its leading dashes also
        // bar it from being taken as OUT, and it ends in the usage message.
        const bool hasValue = i + 1 < argc;
        if (argument == "--sources" && hasValue) {
            options.sources = argv[++i];
        } else if (argument == "--only" && hasValue) {
            options.only = argv[++i];
        } else if (argument == "--threads" && hasValue) {
            // strtoul gives 0 for a word that does not start with a number.
            options.threads = unsigned(std::strtoul(argv[++i], nullptr, 10));
        } else if (options.output.empty() && !argument.starts_with("--")) {
            options.output = argv[i];
        } else {
            // An empty output doubles as the error mark, so a bad word or a second OUT leads to
            // the usage message even after a valid OUT was seen.
            options.output.clear();
            break;
        }
    }
    if (options.output.empty()) {
        std::fputs("usage: tykelet-datagen [--sources DIR] [--only TEXT] [--threads N] OUT\n",
                   stderr);
        return 2;
    }
    std::string error;
    const auto manifest = datagen::Manifest::Load(options.sources / "manifest", error);
    if (!manifest) {
        std::fprintf(stderr, "tykelet-datagen: %s\n", error.c_str());
        return 1;
    }
    if (!datagen::Generate(*manifest, options)) {
        return 1;
    }
    if (options.only.empty()) {
        // The string is reused here: MakeIcons reports success by an empty one.
        error = datagen::MakeIcons(options.output / "icons");
        if (!error.empty()) {
            std::fprintf(stderr, "tykelet-datagen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
