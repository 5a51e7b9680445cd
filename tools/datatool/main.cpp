// tykelet-data: a console tool for people who work with the game's data.
#include "Commands.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

// One row per subcommand.
// clang-format off
constexpr std::array kCommands{
    Command{"film", kFilmUsage, FilmCommand},
    Command{"image", kImageUsage, ImageCommand},
    Command{"fnt", kFontUsage, FontCommand},
    Command{"gas", kGasUsage, GasCommand},
    Command{"preview", kPreviewUsage, PreviewCommand},
    Command{"rnc", kRncUsage, RncCommand},
    Command{"save", kSaveUsage, SaveCommand},
    Command{"show", kShowUsage, ShowCommand},
    Command{"trie", kTrieUsage, TrieCommand},
    Command{"wav", kWavUsage, WavCommand},
};
// clang-format on

void PrintUsage() {
    std::fprintf(stderr, "usage: tykelet-data COMMAND ...\n");
    for (const Command& command : kCommands) {
        // The text goes out by pointer and length, so it needs no terminating zero; the precision
        // of %.*s must be an int, hence the cast.
        std::fprintf(stderr, "  tykelet-data %.*s\n", int(command.usage.size()),
                     command.usage.data());
    }
}

} // namespace

// Gives 2, the status main also returns for a missing or unknown command, so a subcommand can end
// by returning this call.
int UsageError(std::string_view usage) {
    std::fprintf(stderr, "usage: tykelet-data %.*s\n", int(usage.size()), usage.data());
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    // The check above guarantees argc >= 2, so the range is valid, and empty when only the command
    // was given. The views point into argv and copy no text.
    const std::vector<std::string_view> words(argv + 2, argv + argc);
    for (const Command& command : kCommands) {
        if (command.name == argv[1]) {
            return command.run(words);
        }
    }
    PrintUsage();
    return 2;
}
