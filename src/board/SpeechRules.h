// The presenter's catalogue: which recorded line names a speech request can
// choose from, by kind and arguments, and which requests a click may cut.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A speech request as it was asked for.
struct SpeechRequest {
    int32_t kind = -1; // -1 before the first request
    std::array<int32_t, 4> arguments{};
};

inline constexpr int32_t kSpeechKindCount = 52;

// Every name the request's rule allows, in variant order; the presenter picks
// one with a fresh random value when there are several. Empty when the rule
// gives no line (also for an unknown kind or arguments out of range).
std::vector<std::string> SpeechCandidates(const SpeechRequest& request);

// Whether holding the left button may cut the line.
bool SpeechSkippable(int32_t kind);
