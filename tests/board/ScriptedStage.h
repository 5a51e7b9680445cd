// A stage for the board's tests that answers the board with a script of
// result codes, registered in the activity factory while a ScopedActivity
// lives.
#pragma once

#include "board/ActivityFactory.h"
#include "stage/BaseStage.h"

#include <deque>
#include <vector>

namespace test {

// The bumper cars' type id.
inline constexpr int32_t kBumperActivity = 5;

class ScriptedStage : public BaseStage {
public:
    explicit ScriptedStage(int32_t level) {
        m_level = level;
        Made().push_back(level);
        Current() = this;
    }
    ~ScriptedStage() override {
        Current() = nullptr;
        if (m_released == 0) {
            BaseStage::Exit();
        }
    }
    // The next code of the script, 0 once it is used up.
    int Update() override {
        if (Script().empty()) {
            return 0;
        }
        const int code = Script().front();
        Script().pop_front();
        return code;
    }
    void LoadBackdrop() override { ++backdrops; }
    void Render() override {
        ++renders;
        BaseStage::Render();
    }

    static BaseStage* Make(int32_t level, uint32_t /*timeMs*/) { return new ScriptedStage(level); }
    static std::deque<int>& Script() {
        static std::deque<int> script;
        return script;
    }
    // The starting level of every stage made.
    static std::vector<int32_t>& Made() {
        static std::vector<int32_t> made;
        return made;
    }
    static ScriptedStage*& Current() {
        static ScriptedStage* current = nullptr;
        return current;
    }

    int backdrops = 0;
    int renders = 0;
};

// While alive, the activity type plays the scripted stage.
class ScopedActivity {
public:
    explicit ScopedActivity(int32_t type) : m_type(type) {
        SetActivityMaker(type, &ScriptedStage::Make);
        ScriptedStage::Script().clear();
        ScriptedStage::Made().clear();
    }
    ~ScopedActivity() { SetActivityMaker(m_type, nullptr); }
    ScopedActivity(const ScopedActivity&) = delete;
    ScopedActivity& operator=(const ScopedActivity&) = delete;

private:
    int32_t m_type;
};

} // namespace test
