/*
 * Carries decoded pictures into surfaces, either one created to fit or one the caller already has.
 * Bitmaps are written by CopyBitmapToSurface and the other kinds by WritePixelsToSurface. The two
 * ways in report failure differently: LoadImageSurface gives null for any of them, while
 * LoadImageIntoSurface returns a code that depends on the kind, with written as the uniform
 * answer.
 */
#include "GSI/ImageSurface.h"

#include "GSI/ImageFile.h"
#include "GSI/SurfacePixels.h"
#include "platform/Trace.h"

using platform::Surface;

namespace {

GSI_SurfacePtr CreateFor(const GSI_Image32& picture, bool systemMemory) {
    // Tested before creation, so an oversized picture ends as a null surface like any other
    // failure.
    if (picture.width > Surface::kMaxSide || picture.height > Surface::kMaxSide) {
        return nullptr;
    }
    return systemMemory ? GSI_DDCreateSurfaceCaps(picture.width, picture.height,
                                                  platform::SurfaceMemory::System)
                        : GSI_DDCreateSurface(picture.width, picture.height);
}

} // namespace

GSI_SurfacePtr LoadImageSurface(std::string_view path, int32_t width, int32_t height,
                                bool systemMemory) {
    const GSI_ImageKind kind = GSI_ImageKindOf(path);
    GSI_Image32 picture;
    // Bitmaps take their own path because only GSI_LoadBitmap accepts a size; width and height are
    // ignored for the rest. An unknown extension fails in GSI_ReadImageFile.
    if (kind == GSI_ImageKind::Bitmap) {
        std::optional<GSI_Image32> bitmap = GSI_LoadBitmap(path, width, height);
        if (!bitmap) {
            return nullptr;
        }
        picture = std::move(*bitmap);
    } else if (!GSI_ReadImageFile(path, picture)) {
        return nullptr;
    }
    GSI_SurfacePtr surface = CreateFor(picture, systemMemory);
    if (!surface) {
        return nullptr;
    }
    const GSI_DDResult written = kind == GSI_ImageKind::Bitmap
                                     ? CopyBitmapToSurface(*surface, picture)
                                     : WritePixelsToSurface(picture, *surface);
    // The move is spelled out because a local inside a conditional expression is not moved
    // implicitly as in a plain return.
    return written == DD_OK ? std::move(surface) : nullptr;
}

int32_t LoadImageIntoSurface(std::string_view path, Surface& surface) {
    bool written = false;
    return LoadImageIntoSurface(path, surface, written);
}

int32_t LoadImageIntoSurface(std::string_view path, Surface& surface, bool& written) {
    // Cleared first, so every early return and failed read reports false.
    written = false;
    GSI_Image32 picture;
    switch (GSI_ImageKindOf(path)) {
    case GSI_ImageKind::Bitmap: {
        const std::optional<GSI_Image32> bitmap = GSI_LoadBitmap(path, 0, 0);
        if (!bitmap) {
            Trace("handle is null");
            return E_FAIL;
        }
        const GSI_DDResult copied = CopyBitmapToSurface(surface, *bitmap);
        if (copied != DD_OK) {
            Trace("ddcopybitmap failed");
        }
        written = copied == DD_OK;
        return copied;
    }
    case GSI_ImageKind::Tga:
        written =
            GSI_ReadImageFile(path, picture) && WritePixelsToSurface(picture, surface) == DD_OK;
        // Reading and writing failures both give 1, unlike the bitmap case, which passes on the
        // copy's own code.
        return written ? 0 : 1;
    case GSI_ImageKind::Png:
        if (GSI_ReadImageFile(path, picture)) {
            written = WritePixelsToSurface(picture, surface) == DD_OK;
        } else {
            // The game goes on with the picture the surface held.
            Trace("LoadImageIntoSurface( %.*s ) cannot be read; the surface is left as it was",
                  int(path.size()), path.data());
        }
        // Success is returned even when reading or writing failed, so a caller that needs to know
        // must look at written.
        return 0;
    case GSI_ImageKind::None:
        break;
    }
    return 1;
}
