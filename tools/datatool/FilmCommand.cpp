// tykelet-data film info FILE: what a film holds, as the game's decoder sees it.
#include "Commands.h"
#include "platform/FilmDecoder.h"

#include <cstdio>
#include <string>

int FilmCommand(CommandArgs args) {
    if (args.size() != 2 || args[0] != "info") {
        return UsageError(kFilmUsage);
    }
    const std::string path(args[1]);
    platform::FilmDecoder decoder;
    if (const platform::FilmResult result = decoder.Open(path, {.audio = false});
        result != platform::FilmResult::Ok) {
        std::fprintf(stderr, "tykelet-data: %s: %s\n", path.c_str(),
                     platform::FilmResultText(result));
        return 1;
    }
    const platform::FilmInfo& info = decoder.Info();
    std::printf("container: %s\n", info.container.c_str());
    std::printf("video: %s, %d x %d, %d frames at %g fps (%d/%d)\n", info.videoCodec.c_str(),
                info.width, info.height, info.frameCount, info.frameRate.PerSecond(),
                info.frameRate.num, info.frameRate.den);
    if (info.audioCodec.empty()) {
        std::printf("audio: none\n");
    } else {
        std::printf("audio: %s, %d Hz, %d channels\n", info.audioCodec.c_str(), info.audioRate,
                    info.audioChannels);
    }
    return 0;
}
