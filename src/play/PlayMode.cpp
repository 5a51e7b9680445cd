#include "play/PlayMode.h"

#include "board/GameCallbacks.h"
#include "play/BoardStrategy.h"
#include "play/GameLog.h"
#include "play/PlaySettings.h"
#include "play/Robot.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<CGameLog> s_log;
std::unique_ptr<CRobot> s_robot;

std::unique_ptr<IRobotStrategy> MakeRobotStrategy() {
    return std::make_unique<CBoardStrategy>();
}

} // namespace

bool ApplyPlayFromEnvironment() {
    PlaySettings settings;
    std::string error;
    if (!ReadPlaySettings([](const char* name) { return std::getenv(name); }, settings, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (!settings.gameLog.empty()) {
        s_log = CGameLog::Open(settings.gameLog, error);
        if (!s_log) {
            std::fprintf(stderr, "TYKELET_GAMELOG=\"%s\" cannot be opened: %s\n",
                         settings.gameLog.c_str(), error.c_str());
            return false;
        }
    }
    if (settings.activity) {
        RequestActivityRunAtStart(settings.activity->type, settings.activity->level);
    }
    if (settings.robot) {
        s_robot = std::make_unique<CRobot>(*settings.robot, MakeRobotStrategy());
    }
    return true;
}

void RunRobotStep() {
    if (s_robot) {
        s_robot->Step(CMouseControl::LastUpdated());
    }
}

void ShutdownPlay() {
    s_robot.reset();
    s_log.reset();
}
