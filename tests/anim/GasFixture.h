// GAS2 files for the animation tests: written with our writer into a scratch
// folder, small frames of known pixels, the display switched to 555 for a
// test's lifetime, and frame sounds collected instead of played.
#pragma once

#include "GSI/PixelFormat.h"
#include "Gas2Writer.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// A 4 x 3 frame whose pixels and alpha cover every kind of value (colour 0,
// white, each channel; weights 0, 255 and between).
extern const std::vector<uint16_t> kFramePixels;
extern const std::vector<uint8_t> kFrameAlpha;
Gas2Frame SmallFrame(uint16_t format, bool withAlpha);

// Writes the file under dir and answers its path.
std::string WriteGas(const TempDir& dir, const Gas2Writer& writer,
                     std::string_view name = "anim.gas");
std::string WriteBytes(const TempDir& dir, const std::vector<uint8_t>& bytes,
                       std::string_view name = "anim.gas");

// A writer holding `frames` small format 5 frames (no alpha).
Gas2Writer WriterWithFrames(uint16_t frames);

// While alive the display is 555 (or the format given).
class DisplayFormatScope {
public:
    explicit DisplayFormatScope(GSI_DisplayFormat format = GSI_DisplayFormat::Rgb555);
    ~DisplayFormatScope();
    DisplayFormatScope(const DisplayFormatScope&) = delete;
    DisplayFormatScope& operator=(const DisplayFormatScope&) = delete;

private:
    GSI_PixelFormat m_previous;
};

// Collects frame sounds by name while alive.
class FrameSoundCapture {
public:
    FrameSoundCapture();
    ~FrameSoundCapture();
    FrameSoundCapture(const FrameSoundCapture&) = delete;
    FrameSoundCapture& operator=(const FrameSoundCapture&) = delete;

    const std::vector<std::string>& Played() const { return m_played; }
    void Clear() { m_played.clear(); }

private:
    std::vector<std::string> m_played;
};

} // namespace test
