// Fuzzes the .fnt reader: any bytes are loaded as a font (a damaged file is
// fatal, caught here) and a text of varied codes is laid out and drawn.
#include "FuzzSupport.h"
#include "GSI/Font.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFont font;
    if (fuzz::RaisesFatal([&] {
            font.LoadFontFromMemory(std::vector<uint8_t>(data, data + size), "fuzz.fnt");
        })) {
        return 0;
    }
    static auto surface = platform::CreateSurface({61, 47}).surface;
    const std::u16string text = u"\uFEFFAj g\r\nq\n\u00FF\u0100\u4E00\uFFFF~";
    const platform::Rect box{-3, -20, 70, 60};
    font.DrawText(*surface, -2, -5, 0xFFFFFF, &box, text);
    font.DrawText(*surface, 50, 40, 0x804020, nullptr, text);
    return 0;
}
