// The game log file: emptied when opened, one event per line as it happens,
// the sink gone once the log is closed, and a file that cannot be opened.
#include "play/GameLog.h"

#include "core/GameEvent.h"
#include "core/TickCounter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(GameLog, WritesEachEventAsALineAtOnce) {
    test::TempDir dir;
    const std::string path = dir.Write("game.log", "an older run\n").string();
    std::string error;
    auto log = CGameLog::Open(path, error);
    ASSERT_NE(log, nullptr) << error;
    EXPECT_EQ(test::ReadFileBytes(path), "");

    const std::string tick = std::to_string(GetTickCounter());
    EmitGameEvent(CGameEvent("roll").Add("player", "red").Add("value", 4));
    // Flushed per line: readable while the log is still open.
    EXPECT_EQ(test::ReadFileBytes(path),
              "{\"tick\":" + tick + ",\"event\":\"roll\",\"player\":\"red\",\"value\":4}\n");
    EmitGameEvent(CGameEvent("move").Add("square", 12).Add("name", "Caf\xc3\xa9 \"Big\""));
    const std::string both = test::ReadFileBytes(path);

    log.reset();
    EXPECT_FALSE(GameEventsWanted());
    EmitGameEvent(CGameEvent("after"));
    EXPECT_EQ(test::ReadFileBytes(path), both);
    EXPECT_EQ(both,
              "{\"tick\":" + tick +
                  ",\"event\":\"roll\",\"player\":\"red\",\"value\":4}\n"
                  "{\"tick\":" +
                  tick +
                  ",\"event\":\"move\",\"square\":12,\"name\":\"Caf\xc3\xa9 \\\"Big\\\"\"}\n");
}

TEST(GameLog, AFileThatCannotBeOpenedIsRefused) {
    test::TempDir dir;
    for (const std::string& path : {(dir / "missing" / "game.log").string(), dir.Path().string()}) {
        std::string error;
        EXPECT_EQ(CGameLog::Open(path, error), nullptr) << path;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(GameEventsWanted());
    }
}

} // namespace
