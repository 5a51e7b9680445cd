/*
 * Sends scripted window messages at given ticks and can switch to the virtual clock, both chosen
 * by environment variables. LoadTestScript parses the text into s_steps; RunDueScriptSteps, called
 * after each pass, sends what has come due and moves s_nextStep on. Ticks never fall along the
 * list, so looking at the next step is enough.
 */
#include "shell/TestMode.h"

#include "core/TickCounter.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using platform::WindowMessage;

// Bounds a step's wait for the main thread, so a broken run cannot hang.
constexpr uint32_t kSendTimeoutMs = 5000;

struct Action {
    std::string_view name;
    std::vector<WindowMessage> messages;
};

const std::array<Action, 3> kActions{{
    {"close", {WindowMessage::Close}},
    {"focus-lost", {WindowMessage::DeactivateApp, WindowMessage::KillFocus}},
    {"focus-gained", {WindowMessage::ActivateApp, WindowMessage::SetFocus}},
}};

struct Step {
    uint32_t tick;
    // Points into kActions, which lives as long as the process.
    const Action* action;
};

// Touched only by the thread that runs ticks (and before it starts).
std::vector<Step> s_steps;
size_t s_nextStep = 0;

bool ParseStep(std::string_view text, Step& step) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    // The digits must reach right up to the colon: "20:close" gives 20, while "2x:close", ":close"
    // and a number too big for 32 bits are refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + colon, step.tick);
    if (error != std::errc() || end != text.data() + colon) {
        return false;
    }
    const std::string_view name = text.substr(colon + 1);
    const auto found = std::ranges::find(kActions, name, &Action::name);
    step.action = found == kActions.end() ? nullptr : &*found;
    return step.action != nullptr;
}

} // namespace

bool LoadTestScript(std::string_view script) {
    std::vector<Step> steps;
    while (!script.empty()) {
        const size_t comma = std::min(script.find(','), script.size());
        Step step{};
        if (!ParseStep(script.substr(0, comma), step) ||
            (!steps.empty() && step.tick < steps.back().tick)) {
            return false;
        }
        steps.push_back(step);
        // The last step has no comma, so comma + 1 would be past the end without the min. A
        // trailing comma, as in "50:close,", is accepted.
        script.remove_prefix(std::min(comma + 1, script.size()));
    }
    // Stored only once the whole script has parsed, so a refused script leaves the earlier steps
    // in place.
    s_steps = std::move(steps);
    s_nextStep = 0;
    return true;
}

void RunDueScriptSteps() {
    // Steps whose tick has already gone by are caught up here, and several steps with the same
    // tick run in script order.
    while (s_nextStep < s_steps.size() && s_steps[s_nextStep].tick <= GetTickCounter()) {
        for (const WindowMessage message : s_steps[s_nextStep].action->messages) {
            platform::SendWindowMessage(message, kSendTimeoutMs);
        }
        ++s_nextStep;
    }
}

bool ApplyTestModeFromEnvironment() {
    // A variable that is set but empty leaves the clock alone.
    if (const char* clock = std::getenv("TYKELET_VIRTUAL_CLOCK"); clock && *clock) {
        platform::UseVirtualClock(0);
    }
    const char* script = std::getenv("TYKELET_SCRIPT");
    if (script && !LoadTestScript(script)) {
        std::fprintf(stderr, "TYKELET_SCRIPT not understood: %s\n", script);
        return false;
    }
    return true;
}
