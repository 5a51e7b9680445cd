#include "GSI/FrameDecode.h"

#include "GSI/Gas2Format.h"
#include "GSI/PixelFormat.h"
#include "GSI/Rnc.h"
#include "GSI/Sutx.h"
#include "GSI/dd/DDSurface.h"
#include "core/ByteOrder.h"
#include "core/FatalError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace {

constexpr size_t kStreamLengthAt = 4;

std::span<uint8_t> Scratch() {
    static std::unique_ptr<uint8_t[]> s_buffer;
    if (!s_buffer) {
        s_buffer = std::make_unique<uint8_t[]>(kGas2ScratchSize);
    }
    return {s_buffer.get(), kGas2ScratchSize};
}

[[noreturn]] void Refuse(const GSI_FrameSource& source, const char* problem) {
    FatalError("GSI_CAnimation::LoadFrames( %s ) frame %u %s", source.path, unsigned(source.index),
               problem);
}

// The game's own texts, with the file on the line after.
[[noreturn]] void RefuseWithText(const GSI_FrameSource& source, const char* text) {
    FatalError("%s\n%s", text, source.path);
}

// The longest "SUTX" stream a frame can need: header, 3 bytes a pixel (a
// one-pixel blend run each), a row end per row and the stream end.
size_t MostStreamBytes(size_t width, size_t height) {
    return kSutxHeaderSize + height * (3 * width + 1) + 1;
}

bool Is565Display() {
    return g_GSIPixelFormat.table.empty();
}

// count alpha, red, green, blue pixels to colours by the top bits of each
// channel: 5-6-5 on a 565 display, 5-5-5 on any other. The buffers never
// overlap, which lets the loop vectorise.
template <bool k565>
void ReduceArgb(const uint8_t* __restrict argb, uint16_t* __restrict colour, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* pixel = &argb[4 * i];
        if constexpr (k565) {
            colour[i] = uint16_t((pixel[1] >> 3) << 11 | (pixel[2] >> 2) << 5 | pixel[3] >> 3);
        } else {
            colour[i] = uint16_t((pixel[1] >> 3) << 10 | (pixel[2] >> 3) << 5 | pixel[3] >> 3);
        }
    }
}

// The alpha bytes of count alpha, red, green, blue pixels; restrict as above.
void TakeAlpha(const uint8_t* __restrict argb, uint8_t* __restrict alpha, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        alpha[i] = argb[4 * i];
    }
}

class PayloadDecoder {
public:
    PayloadDecoder(const GSI_FrameSource& source, std::span<const uint8_t> payload,
                   uint16_t packing, const GSI_FrameInfo& info, std::span<const uint16_t> palette,
                   CFrame& frame)
        : m_source(source), m_payload(payload), m_packed(packing != 0), m_info(info),
          m_palette(palette), m_frame(frame), m_width(info.width), m_height(info.height),
          m_pixels(m_width * m_height) {}

    // Format 1: alpha, red, green, blue bytes per pixel; the alpha plane is
    // always filled.
    void DecodeArgb() {
        const std::span<const uint8_t> argb = Need(PackedOrRaw(), 4 * m_pixels);
        m_frame.m_alphaPlane.resize(m_pixels);
        TakeAlpha(argb.data(), m_frame.m_alphaPlane.data(), m_pixels);
        const GSI_CLockedSurface surface(*m_frame.m_surface);
        if (!surface.Ok()) {
            return;
        }
        const auto reduce = Is565Display() ? &ReduceArgb<true> : &ReduceArgb<false>;
        for (size_t y = 0; y < m_height; ++y) {
            reduce(&argb[4 * y * m_width], surface.Row(y), m_width);
        }
    }

    // Formats 5 and 12: an unpacked "SUTX" stream, then the pixel block.
    void DecodeStreamAndPixels() {
        std::span<const uint8_t> rest = m_payload;
        if (m_info.alpha) {
            rest = TakeStream(rest);
        }
        DecodePixelBlock(rest);
    }

    // Format 8: alpha plane and pixels in one buffer.
    void DecodePlaneAndPixels() {
        std::span<const uint8_t> data = PackedOrRaw();
        if (m_info.alpha) {
            const std::span<const uint8_t> plane = Need(data, m_pixels);
            m_frame.m_alphaPlane.assign(plane.begin(), plane.end());
            data = data.subspan(m_pixels);
        }
        Write565(Need(data, 2 * m_pixels));
    }

    // Format 11: a packed alpha plane, then the pixel block.
    void DecodePackedPlane() {
        std::span<const uint8_t> rest = m_payload;
        if (m_info.alpha) {
            size_t consumed = 0;
            const std::span<const uint8_t> plane = Need(Unpack(rest, &consumed), m_pixels);
            m_frame.m_alphaPlane.assign(plane.begin(), plane.end());
            rest = rest.subspan(consumed);
        }
        DecodePixelBlock(rest);
    }

    // Formats 13 and 15: one block of an optional "SUTX" stream, a palette
    // count byte, the palette unless the count is 1, and 8-bit indices.
    void DecodePaletted() {
        std::span<const uint8_t> rest = Unpack(m_payload);
        if (m_info.alpha) {
            rest = TakeStream(rest);
        }
        const uint8_t count = Need(rest, 1)[0];
        rest = rest.subspan(1);
        // Indices past a short local palette draw colour 0.
        std::array<uint16_t, kGas2PaletteColours> local{};
        std::span<const uint16_t> colours = m_palette;
        if (count != kGas2UseFilePalette) {
            const size_t entries = count == 0 ? kGas2PaletteColours : count;
            const std::span<const uint8_t> stored = Need(rest, 2 * entries);
            for (size_t i = 0; i < entries; ++i) {
                local[i] = g_GSIPixelFormat.FromRgb565(LoadLe16(&stored[2 * i]));
            }
            colours = local;
            rest = rest.subspan(2 * entries);
        }
        const std::span<const uint8_t> indices = Need(rest, m_pixels);
        WriteRows([&](size_t i) { return colours[indices[i]]; });
    }

private:
    std::span<const uint8_t> Need(std::span<const uint8_t> bytes, size_t count) const {
        if (bytes.size() < count) {
            Refuse(m_source, "holds less data than its size needs");
        }
        return bytes.first(count);
    }

    std::span<const uint8_t> Unpack(std::span<const uint8_t> block, size_t* consumed = nullptr) {
        const std::span<uint8_t> scratch = Scratch();
        size_t size = 0;
        if (UnpackM2(block, scratch, &size, consumed) != RncStatus::Ok) {
            RefuseWithText(m_source, "UnpackM2 Failed");
        }
        return scratch.first(size);
    }

    std::span<const uint8_t> PackedOrRaw() { return m_packed ? Unpack(m_payload) : m_payload; }

    // Copies the "SUTX" stream at the start of data into the frame; answers
    // what follows it.
    std::span<const uint8_t> TakeStream(std::span<const uint8_t> data) {
        const std::span<const uint8_t> header = Need(data, kSutxHeaderSize);
        const uint32_t length = LoadLe32(&header[kStreamLengthAt]);
        if (length < kSutxHeaderSize || length > data.size()) {
            Refuse(m_source, "has an alpha stream longer than its data");
        }
        if (length > MostStreamBytes(m_width, m_height)) {
            Refuse(m_source, "has an alpha stream longer than its frame can need");
        }
        m_frame.m_alphaStream.assign(data.begin(), data.begin() + length);
        return data.subspan(length);
    }

    // A block of 565 pixels, unpacked straight into the surface when its rows
    // lie end to end in the display's own layout.
    void DecodePixelBlock(std::span<const uint8_t> block) {
        const size_t bytes = 2 * m_pixels;
        const std::optional<RncHeader> header = ParseRncHeader(block);
        if (Is565Display() && std::endian::native == std::endian::little && header &&
            header->unpackedSize == bytes) {
            const GSI_CLockedSurface surface(*m_frame.m_surface);
            if (surface.Ok() && size_t(surface.Pitch()) == m_width) {
                const std::span<uint8_t> out(reinterpret_cast<uint8_t*>(surface.Row(0)), bytes);
                if (UnpackM2(block, out, nullptr, nullptr) != RncStatus::Ok) {
                    RefuseWithText(m_source, "UnpackM2 Failed");
                }
                return;
            }
        }
        Write565(Need(Unpack(block), bytes));
    }

    void Write565(std::span<const uint8_t> pixels) {
        const GSI_CLockedSurface surface(*m_frame.m_surface);
        if (!surface.Ok()) {
            return;
        }
        for (size_t y = 0; y < m_height; ++y) {
            GSI_ConvertRgb565(g_GSIPixelFormat, surface.Row(y), &pixels[2 * y * m_width], m_width);
        }
    }

    // Every pixel, row by row at the surface's pitch; pixelOf(i) gives the
    // colour of pixel i of the frame.
    template <typename PixelOf>
    void WriteRows(PixelOf pixelOf) {
        const GSI_CLockedSurface surface(*m_frame.m_surface);
        if (!surface.Ok()) {
            return;
        }
        size_t i = 0;
        for (size_t y = 0; y < m_height; ++y) {
            uint16_t* const row = surface.Row(y);
            for (size_t x = 0; x < m_width; ++x, ++i) {
                row[x] = pixelOf(i);
            }
        }
    }

    const GSI_FrameSource& m_source;
    std::span<const uint8_t> m_payload;
    bool m_packed;
    const GSI_FrameInfo& m_info;
    std::span<const uint16_t> m_palette;
    CFrame& m_frame;
    size_t m_width;
    size_t m_height;
    size_t m_pixels;
};

struct FormatRule {
    uint16_t format;
    uint8_t bytesPerPixel; // of the unpacked payload, alpha plane of format 8 aside
    bool packingField;     // raw when the header's packing is 0
    void (PayloadDecoder::*decode)();
};

constexpr std::array kFormatRules{
    FormatRule{1, 4, true, &PayloadDecoder::DecodeArgb},
    FormatRule{5, 2, false, &PayloadDecoder::DecodeStreamAndPixels},
    FormatRule{8, 2, true, &PayloadDecoder::DecodePlaneAndPixels},
    FormatRule{11, 2, false, &PayloadDecoder::DecodePackedPlane},
    FormatRule{12, 2, false, &PayloadDecoder::DecodeStreamAndPixels},
    FormatRule{13, 1, false, &PayloadDecoder::DecodePaletted},
    FormatRule{15, 1, false, &PayloadDecoder::DecodePaletted},
};

} // namespace

WRef<CFrame> GSI_DecodeFrame(const GSI_FrameSource& source, std::span<const uint16_t> palette,
                             GSI_FrameInfo& info) {
    const std::span<const uint8_t> file = source.file;
    if (source.start > file.size() || file.size() - source.start < kGas2FrameHeaderSize) {
        Refuse(source, "lies past the end of the file");
    }
    const uint8_t* header = &file[source.start];
    if (std::memcmp(header, kGas2FrameMagic.data(), kGas2FrameMagic.size()) != 0) {
        RefuseWithText(source, "Invalid ID in load header");
    }
    info.width = LoadLe16(header + kGas2FrameWidthAt);
    info.height = LoadLe16(header + kGas2FrameHeightAt);
    info.xOffsetA = int16_t(LoadLe16(header + kGas2FrameXOffsetAAt));
    info.yOffsetA = int16_t(LoadLe16(header + kGas2FrameYOffsetAAt));
    info.xOffsetB = int16_t(LoadLe16(header + kGas2FrameXOffsetBAt));
    info.yOffsetB = int16_t(LoadLe16(header + kGas2FrameYOffsetBAt));
    info.alpha = header[kGas2FrameAlphaAt] != 0;
    info.format = LoadLe16(header + kGas2FrameFormatAt);

    const uint32_t headerLength = LoadLe32(header + kGas2FrameHeaderLengthAt);
    if (headerLength > file.size() - source.start) {
        Refuse(source, "has its payload past the end of the file");
    }
    const std::span<const uint8_t> payload = file.subspan(source.start + headerLength);
    const auto rule = std::find_if(kFormatRules.begin(), kFormatRules.end(),
                                   [&](const FormatRule& r) { return r.format == info.format; });
    if (rule == kFormatRules.end()) {
        RefuseWithText(source, "Unknown Format type");
    }
    const uint16_t packing = LoadLe16(header + kGas2FramePackingAt);
    const bool raw = rule->packingField && packing == 0;

    // Decided before any memory is taken: a raw payload must be in the file,
    // an unpacked one must fit the decode buffer.
    const size_t pixels = size_t(info.width) * info.height;
    const size_t planeBytes = info.format == 8 && info.alpha ? pixels : 0;
    const size_t bytes = rule->bytesPerPixel * pixels + planeBytes;
    if (pixels == 0) {
        Refuse(source, "has no pixels");
    }
    if (raw && bytes > payload.size()) {
        Refuse(source, "has its payload past the end of the file");
    }
    if (!raw && bytes > kGas2ScratchSize) {
        Refuse(source, "is too large for the 614,400-byte decode buffer");
    }
    const bool hasPlane =
        info.format == 1 || (info.alpha && (info.format == 8 || info.format == 11));
    const size_t most = sizeof(uint16_t) * pixels + (hasPlane ? pixels : 0) +
                        (info.alpha || hasPlane ? MostStreamBytes(info.width, info.height) : 0);
    if (most > source.budget) {
        Refuse(source, "would take the animation past its memory budget");
    }

    WRef<CFrame> frame(new CFrame);
    // Frames with alpha live in system memory, where the stream blitters read them.
    frame->m_surface = info.alpha ? GSI_DDCreateSurfaceCaps(info.width, info.height,
                                                            platform::SurfaceMemory::System)
                                  : GSI_DDCreateSurface(info.width, info.height);
    frame->m_surface->SetColourKey(0);
    frame->m_flags = LoadLe16(header + kGas2FrameFlagsAt) & kGas2FrameAltBlend;
    PayloadDecoder decoder(source, payload, packing, info, palette, *frame);
    (decoder.*rule->decode)();
    if (info.alpha && frame->m_alphaStream.empty()) {
        frame->m_alphaStream = EncodeSutx(frame->m_alphaPlane, info.width, info.height);
    }
    return frame;
}
