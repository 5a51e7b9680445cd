// Whole-file reads and writes for the subcommands; each failure is reported
// on standard error with the path.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& bytes);
bool WriteWholeFile(std::string_view path, std::span<const uint8_t> bytes);
