// The subcommands of tykelet-data. Each takes the words after its own name
// and answers the process exit status.
#pragma once

#include <span>
#include <string_view>

using CommandArgs = std::span<const std::string_view>;
using CommandFunc = int (*)(CommandArgs args);

struct Command {
    std::string_view name;
    std::string_view usage;
    CommandFunc run;
};

// Prints usage to standard error and answers 2, for a command given wrong words.
int UsageError(std::string_view usage);

// The subcommands, one file each and one row each in the table of main.cpp.
inline constexpr std::string_view kTrieUsage = "trie list FILE | trie lookup FILE PATH";
int TrieCommand(CommandArgs args);
inline constexpr std::string_view kFilmUsage = "film info FILE | film play FILE";
int FilmCommand(CommandArgs args);
inline constexpr std::string_view kWavUsage = "wav info FILE | wav play FILE";
int WavCommand(CommandArgs args);
inline constexpr std::string_view kFontUsage = "fnt render FONT TEXT OUT.png";
int FontCommand(CommandArgs args);
inline constexpr std::string_view kRncUsage = "rnc pack|unpack IN OUT";
int RncCommand(CommandArgs args);
inline constexpr std::string_view kImageUsage = "image info FILE | image convert FILE OUT.png";
int ImageCommand(CommandArgs args);
inline constexpr std::string_view kGasUsage = "gas info FILE | gas extract FILE DIR";
int GasCommand(CommandArgs args);
inline constexpr std::string_view kShowUsage = "show FILE.gas [SEQUENCE] [--frames N]";
int ShowCommand(CommandArgs args);
inline constexpr std::string_view kPreviewUsage = "preview SCREEN OUT.png";
int PreviewCommand(CommandArgs args);
inline constexpr std::string_view kSaveUsage = "save info FILE";
int SaveCommand(CommandArgs args);
