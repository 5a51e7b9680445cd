/*
 * Builds the play floor's objects from settings read out of the environment, steps them between
 * ticks and takes them apart at the end. They live in file-scope pointers that stay null when not
 * asked for. The log passes lines to the recorder while the robot steps, and a replay passes its
 * lines to the log, so both callbacks look the pointers up when called. ApplyPlayFromEnvironment
 * comes first, then RunPlayStep, then ShutdownPlay.
 */
#include "play/PlayMode.h"

#include "board/GameCallbacks.h"
#include "board/SavedGame.h"
#include "platform/SettingsStore.h"
#include "play/BoardStrategy.h"
#include "play/GameLog.h"
#include "play/PlaySettings.h"
#include "play/RecordedSettings.h"
#include "play/Recorder.h"
#include "play/Replayer.h"
#include "play/Robot.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<CGameLog> s_log;
std::unique_ptr<CRobot> s_robot;
std::unique_ptr<CRecorder> s_recorder;
std::unique_ptr<CReplayer> s_replayer;
std::unique_ptr<CRecordedSettingsInPlace> s_replayedSettings;
// The robot's own log lines are held in a recording: no robot plays the replay.
bool s_robotStepping = false;

std::unique_ptr<IRobotStrategy> MakeRobotStrategy() {
    return std::make_unique<CBoardStrategy>();
}

// A replay leaves the player's settings file and saved games as they were:
// the settings' writes stay in memory to the end of the process, and the
// saves are the recording's, kept in memory.
bool OpenReplay(const std::string& path, std::string& error) {
    s_replayer = CReplayer::Open(path, error);
    if (!s_replayer) {
        return false;
    }
    platform::GetSettingsStore().KeepWritesInMemory();
    KeepSavesInMemory(s_replayer->Save());
    s_replayedSettings = std::make_unique<CRecordedSettingsInPlace>();
    std::string why;
    if (!s_replayedSettings->Apply(s_replayer->Settings(), why)) {
        // Tick 0 stands for the part of the recording before the first tick, which is where the
        // settings are stored.
        error = "TYKELET_REPLAY=\"" + path + "\" is damaged at tick 0: " + why;
        return false;
    }
    s_replayer->SetLineWriter([](std::string_view line) {
        if (s_log) {
            s_log->Write(line);
        }
    });
    return true;
}

bool OpenPlay(const PlaySettings& settings, std::string& error) {
    if (!settings.replay.empty() && !OpenReplay(settings.replay, error)) {
        return false;
    }
    if (!settings.gameLog.empty()) {
        // The log opens before the recorder exists; the callback looks at s_recorder when a line
        // arrives, so forwarding starts once the recorder is there.
        s_log = CGameLog::Open(settings.gameLog, error, [](std::string_view line) {
            if (s_recorder && s_robotStepping) {
                s_recorder->Line(line);
            }
        });
        if (!s_log) {
            error = "TYKELET_GAMELOG=\"" + settings.gameLog + "\" cannot be opened: " + error;
            return false;
        }
    }
    if (!settings.record.empty()) {
        s_recorder =
            CRecorder::Open(settings.record, {TakeRecordedSettings(), ReadSaveFiles()}, error);
        if (!s_recorder) {
            error = "TYKELET_RECORD=\"" + settings.record + "\" cannot be written: " + error;
            return false;
        }
    }
    if (settings.activity) {
        RequestActivityRunAtStart(settings.activity->type, settings.activity->level);
    }
    if (settings.robot) {
        s_robot = std::make_unique<CRobot>(*settings.robot, MakeRobotStrategy());
    }
    // Comes after the last step that can fail, so a start that answers false has not installed an
    // outside input.
    if (s_recorder) {
        platform::SetOutsideInput(s_recorder.get());
    } else if (s_replayer) {
        platform::SetOutsideInput(s_replayer.get());
    }
    return true;
}

} // namespace

bool ApplyPlayFromEnvironment() {
    PlaySettings settings;
    std::string error;
    if (!ReadPlaySettings([](const char* name) { return std::getenv(name); }, settings, error) ||
        !OpenPlay(settings, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        // Undoes whatever was opened before the failure; resetting the pointers still null does
        // nothing.
        ShutdownPlay();
        return false;
    }
    return true;
}

void RunPlayStep() {
    if (s_replayer) {
        s_replayer->BetweenPasses();
    }
    if (s_robot) {
        // Marks the lines written during Step as the robot's own, which the log's callback then
        // passes to the recorder.
        s_robotStepping = true;
        s_robot->Step(CMouseControl::LastUpdated());
        s_robotStepping = false;
    }
}

bool ShutdownPlay() {
    // Unhooked first, because the platform was given a raw pointer to the recorder or replayer
    // destroyed below.
    platform::SetOutsideInput(nullptr);
    // Read before the reset below destroys the replayer that knows the answer; without a replay it
    // is true.
    const bool replayed = !s_replayer || !s_replayer->Failed();
    if (s_replayer) {
        KeepSavesInFiles();
    }
    s_robot.reset();
    s_recorder.reset();
    s_replayer.reset();
    s_replayedSettings.reset();
    s_log.reset();
    return replayed;
}
