/*
 * Builds small GAS2 files in a scratch folder and lends a test two pieces of global GSI state, the
 * pixel format and the frame sound hook. Frames go from SmallFrame into a writer, whose bytes
 * reach the disk through WriteBytes. Both scope classes change their global in the constructor and
 * undo it in the destructor, so nested format scopes must end in reverse order.
 */
#include "GasFixture.h"

#include "GSI/FrameSound.h"

#include <utility>

namespace test {

const std::vector<uint16_t> kFramePixels{0x0000, 0xFFFF, 0xF800, 0x07E0, //
                                         0x001F, 0x1234, 0x8410, 0xFFE0, //
                                         0x0841, 0x7BEF, 0xF81F, 0x07FF};
const std::vector<uint8_t> kFrameAlpha{0,   255, 255, 128, //
                                       0,   0,   1,   254, //
                                       255, 255, 255, 0};

Gas2Frame SmallFrame(uint16_t format, bool withAlpha) {
    Gas2Frame frame;
    frame.format = format;
    frame.width = 4;
    frame.height = 3;
    frame.pixels = kFramePixels;
    if (withAlpha) {
        frame.alpha = kFrameAlpha;
    }
    return frame;
}

std::string WriteGas(const TempDir& dir, const Gas2Writer& writer, std::string_view name) {
    return WriteBytes(dir, writer.Write(), name);
}

std::string WriteBytes(const TempDir& dir, const std::vector<uint8_t>& bytes,
                       std::string_view name) {
    return dir.Write(name, std::string(bytes.begin(), bytes.end())).string();
}

Gas2Writer WriterWithFrames(uint16_t frames) {
    Gas2Writer writer;
    for (uint16_t i = 0; i < frames; ++i) {
        writer.AddFrame(SmallFrame(5, false));
    }
    return writer;
}

DisplayFormatScope::DisplayFormatScope(GSI_DisplayFormat format)
    : m_previous(
          std::exchange(g_GSIPixelFormat, GSI_DetectPixelFormat(GSI_ChannelMasksOf(format)))) {}

DisplayFormatScope::~DisplayFormatScope() {
    g_GSIPixelFormat = std::move(m_previous);
}

FrameSoundCapture::FrameSoundCapture() {
    // The hook keeps this object's address, so the object must not move or be copied while it
    // listens.
    GSI_SetFrameSoundHook([this](std::string_view name) { m_played.emplace_back(name); });
}

FrameSoundCapture::~FrameSoundCapture() {
    // Clears the hook and restores no earlier one, so captures must not overlap.
    GSI_SetFrameSoundHook({});
}

} // namespace test
