// Fuzzes the click-map loader: any bytes at a map's name are loaded as the
// screens load them (through the data-file resolution), and the map is read
// back. The fatal refusals of a wrong map return here instead of ending.
// Chunk CRCs are put right first, so mutations reach the chunks' contents.
#include "FuzzSupport.h"
#include "PngChunks.h"
#include "input/MouseControl.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchFile file("-hotspot.png");
    // Without a trie every path is an installed file; this one is absolute.
    const std::string path = file.Write(fuzz::WithChunkCrcs(fuzz::Input(data, size))).string();
    CMouseControl control;
    bool loaded = false;
    if (fuzz::RaisesFatal([&] { loaded = control.LoadMap(path.c_str()); }) || !loaded) {
        return 0;
    }
    for (int y = -1; y <= CMouseControl::kMapHeight; y += 7) {
        for (int x = -1; x <= CMouseControl::kMapWidth; x += 7) {
            control.AreaAt(x, y);
        }
    }
    return 0;
}
