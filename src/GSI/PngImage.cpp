#include "GSI/PngImage.h"

#include "core/ByteOrder.h"

#include <algorithm>
#include <cstring>

#include <png.h>

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr double kDisplayGamma = 2.2;

// Chunks of text, profiles and metadata the engine never reads, five bytes
// each. libpng would buffer each one whole, as long as its header claims (up
// to 2 GiB), before finding a damaged file cut short; skipped, it reads them
// piece by piece and keeps nothing.
constexpr png_byte kSkippedChunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0pCAL\0sCAL";
constexpr int kSkippedChunkCount = sizeof kSkippedChunks / 5;

// Deflate gives at most about 1032 bytes for one stored byte, so a picture
// whose image data could not hold its rows even so is refused before its
// memory is taken.
constexpr uint64_t kMostDeflateRatio = 1032;
constexpr size_t kChunkHead = 8; // length and type; the CRC follows the data
constexpr size_t kChunkCrc = 4;

// The bytes of every IDAT chunk the file really holds.
uint64_t ImageDataBytes(std::span<const uint8_t> bytes) {
    uint64_t total = 0;
    for (size_t at = kSignatureBytes; bytes.size() - at >= kChunkHead;) {
        const uint32_t length = LoadBe32(&bytes[at]);
        const size_t data = at + kChunkHead;
        const size_t held = size_t(std::min<uint64_t>(length, bytes.size() - data));
        if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) {
            total += held;
        }
        if (held < length || bytes.size() - data - held < kChunkCrc) {
            break;
        }
        at = data + held + kChunkCrc;
    }
    return total;
}

struct Source {
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

[[noreturn]] void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadFromSource(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->bytes.size() - source->position < length) {
        png_error(png, "unexpected end of file");
    }
    std::memcpy(out, source->bytes.data() + source->position, length);
    source->position += length;
}

// libpng reports an error by jumping back to the setjmp of the step that
// called it. Each step below is one such frame and keeps nothing that would
// need destroying on the way out.

bool ReadInfo(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_sig_bytes(png, kSignatureBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
    png_read_info(png, info);
    return true;
}

// Answers the bytes of an output row, or 0 on failure.
size_t PrepareRaw(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) {
        return 0;
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info);
}

// Every colour type ends as 8-bit R, G, B, A.
size_t PrepareImage(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) {
        return 0;
    }
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (transparency) {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16) {
        png_set_strip_16(png);
    }
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    if (double fileGamma = 0; png_get_gAMA(png, info, &fileGamma)) {
        png_set_gamma(png, kDisplayGamma, fileGamma);
    }
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) {
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info);
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    return true;
}

uint16_t To565(uint32_t argb) {
    return static_cast<uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) |
                                 ((argb >> 3) & 0x001F));
}

} // namespace

struct CPngReader::Decoder {
    Source source;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~Decoder() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }

    bool Create() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        info = png ? png_create_info_struct(png) : nullptr;
        if (!info) {
            return false;
        }
        png_set_read_fn(png, &source, ReadFromSource);
        return true;
    }

    // Reads every row into out, rowBytes apart. prepared is the row length
    // the transformations settled on, 0 when setting them up failed.
    bool Read(size_t prepared, size_t rowBytes, uint8_t* out) {
        if (prepared == 0 || prepared != rowBytes) {
            return false;
        }
        std::vector<png_bytep> rows(png_get_image_height(png, info));
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i] = out + i * rowBytes;
        }
        return ReadRows(png, rows.data());
    }
};

CPngReader::CPngReader() = default;
CPngReader::~CPngReader() = default;

bool CPngReader::Open(std::span<const uint8_t> bytes) {
    m_decoder.reset();
    m_header = {};
    if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) {
        return false;
    }
    auto decoder = std::make_unique<Decoder>();
    decoder->source = {bytes, kSignatureBytes};
    if (!decoder->Create() || !ReadInfo(decoder->png, decoder->info)) {
        return false;
    }
    const PngHeader header{
        png_get_image_width(decoder->png, decoder->info),
        png_get_image_height(decoder->png, decoder->info),
        png_get_bit_depth(decoder->png, decoder->info),
        static_cast<PngColourType>(png_get_color_type(decoder->png, decoder->info))};
    const uint64_t storedBytes =
        uint64_t{png_get_rowbytes(decoder->png, decoder->info)} * header.height;
    if (uint64_t{header.width} * header.height > kMaxPixels ||
        ImageDataBytes(bytes) < storedBytes / kMostDeflateRatio) {
        return false;
    }
    m_header = header;
    m_decoder = std::move(decoder);
    return true;
}

size_t CPngReader::RawRowBytes() const {
    return m_decoder ? png_get_rowbytes(m_decoder->png, m_decoder->info) : 0;
}

bool CPngReader::ReadRaw(std::span<uint8_t> rows) {
    const size_t rowBytes = RawRowBytes();
    if (!m_decoder || rows.size() < rowBytes * m_header.height) {
        return false;
    }
    const auto decoder = std::move(m_decoder);
    return decoder->Read(PrepareRaw(decoder->png, decoder->info), rowBytes, rows.data());
}

bool CPngReader::ReadImage(std::span<uint32_t> pixels) {
    const size_t width = m_header.width;
    if (!m_decoder || pixels.size() < width * m_header.height) {
        return false;
    }
    // Rows arrive as R, G, B, A bytes in the words they end up in.
    auto* bytes = reinterpret_cast<uint8_t*>(pixels.data());
    const auto decoder = std::move(m_decoder);
    if (!decoder->Read(PrepareImage(decoder->png, decoder->info), width * 4, bytes)) {
        return false;
    }
    for (size_t i = 0; i < width * m_header.height; ++i) {
        const uint8_t* rgba = bytes + i * 4;
        pixels[i] =
            uint32_t{rgba[3]} << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
    }
    return true;
}

bool ReadPngImage(std::span<const uint8_t> bytes, PngPicture<uint32_t>& picture) {
    picture = {};
    CPngReader reader;
    if (!reader.Open(bytes)) {
        return false;
    }
    const PngHeader& header = reader.Header();
    std::vector<uint32_t> pixels(size_t{header.width} * header.height);
    if (!reader.ReadImage(pixels)) {
        return false;
    }
    picture = {header.width, header.height, std::move(pixels)};
    return true;
}

bool ReadPngImage565(std::span<const uint8_t> bytes, PngPicture<uint16_t>& picture) {
    picture = {};
    PngPicture<uint32_t> argb;
    if (!ReadPngImage(bytes, argb)) {
        return false;
    }
    picture.width = argb.width;
    picture.height = argb.height;
    picture.pixels.reserve(argb.pixels.size());
    for (const uint32_t pixel : argb.pixels) {
        picture.pixels.push_back(To565(pixel));
    }
    return true;
}
