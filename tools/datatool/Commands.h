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

// rnc pack IN OUT, rnc unpack IN OUT (RncCommand.cpp)
inline constexpr std::string_view kRncUsage = "rnc pack|unpack IN OUT";
int RunRncCommand(CommandArgs args);
