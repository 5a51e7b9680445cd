// What the display device's operations answer: DD_OK or one of our DDERR_
// codes, each with a short description for the fatal report that ends the
// program when the display cannot go on.
#pragma once

#include "platform/Surface.h"

#include <cstdint>
#include <string>

// name, description
#define GSI_DD_ERRORS(X)                                                                           \
    X(UNSUPPORTED, "The operation is not supported by this display.")                              \
    X(GENERIC, "Something went wrong that has no more specific code.")                             \
    X(NOTINITIALIZED, "The display object was used before it was set up.")                         \
    X(OUTOFMEMORY, "There was not enough memory to finish the operation.")                         \
    X(INVALIDPARAMS, "One of the values passed in was not acceptable.")                            \
    X(ALREADYINITIALIZED, "The display object had already been set up.")                           \
    X(CANNOTATTACHSURFACE, "That surface cannot be attached to the other one.")                    \
    X(CANNOTDETACHSURFACE, "That surface cannot be detached from the other one.")                  \
    X(CURRENTLYNOTAVAIL, "That feature is not available at the moment.")                           \
    X(EXCEPTION, "An unexpected fault happened inside the display code.")                          \
    X(HEIGHTALIGN, "The height of the rectangle is not aligned as required.")                      \
    X(INCOMPATIBLEPRIMARY, "The requested front surface does not match the existing one.")         \
    X(INVALIDCAPS, "The capabilities asked for cannot be combined.")                               \
    X(INVALIDCLIPLIST, "The clip list cannot be used.")                                            \
    X(INVALIDMODE, "The display mode is not supported.")                                           \
    X(INVALIDOBJECT, "The object passed in is not a valid display object.")                        \
    X(INVALIDPIXELFORMAT, "The pixel format cannot be used here.")                                 \
    X(INVALIDRECT, "A rectangle reaches outside its surface or is malformed.")                     \
    X(LOCKEDSURFACES, "Surfaces are still locked, so the operation cannot go ahead.")              \
    X(NO3D, "There is no 3D support.")                                                             \
    X(NOALPHAHW, "There is no hardware for alpha blending.")                                       \
    X(NOCLIPLIST, "There is no clip list to use.")                                                 \
    X(NOCOLORCONVHW, "There is no hardware for colour conversion.")                                \
    X(NOCOOPERATIVELEVELSET, "The sharing mode with other programs was never set.")                \
    X(NOCOLORKEY, "The surface has no colour key.")                                                \
    X(NOCOLORKEYHW, "There is no hardware support for colour keys.")                               \
    X(NODIRECTDRAWSUPPORT, "This display driver cannot be used for drawing.")                      \
    X(NOEXCLUSIVEMODE, "The operation needs exclusive use of the display.")                        \
    X(NOFLIPHW, "Pages cannot be flipped on this display.")                                        \
    X(NOGDI, "The system's own drawing is not available.")                                         \
    X(NOMIRRORHW, "There is no hardware for mirrored blits.")                                      \
    X(NOTFOUND, "The requested item was not found.")                                               \
    X(NOOVERLAYHW, "There is no overlay hardware.")                                                \
    X(NORASTEROPHW, "There is no hardware for that raster operation.")                             \
    X(NOROTATIONHW, "There is no hardware for rotated blits.")                                     \
    X(NOSTRETCHHW, "There is no hardware for stretched blits.")                                    \
    X(NOT4BITCOLOR, "The operation needs a 4-bit palette surface.")                                \
    X(NOT4BITCOLORINDEX, "The operation needs a 4-bit indexed surface.")                           \
    X(NOT8BITCOLOR, "The operation needs an 8-bit palette surface.")                               \
    X(NOTEXTUREHW, "There is no texture hardware.")                                                \
    X(NOVSYNCHW, "Waiting for the vertical blank is not supported.")                               \
    X(NOZBUFFERHW, "There is no depth-buffer hardware.")                                           \
    X(NOZOVERLAYHW, "Overlays cannot be ordered by depth on this hardware.")                       \
    X(OUTOFCAPS, "The hardware resources needed are already in use.")                              \
    X(OUTOFVIDEOMEMORY, "There is not enough display memory for the surface.")                     \
    X(OVERLAYCANTCLIP, "The hardware cannot clip overlays.")                                       \
    X(OVERLAYCOLORKEYONLYONEACTIVE, "Only one overlay colour key can be active at a time.")        \
    X(PALETTEBUSY, "The palette is locked by another operation.")                                  \
    X(COLORKEYNOTSET, "No source colour key was set.")                                             \
    X(SURFACEALREADYATTACHED, "The surface is already attached.")                                  \
    X(SURFACEALREADYDEPENDENT, "The surface already depends on another one.")                      \
    X(SURFACEBUSY, "The surface is locked by another operation.")                                  \
    X(CANTLOCKSURFACE, "The surface cannot be locked.")                                            \
    X(SURFACEISOBSCURED, "The surface is covered and cannot be used.")                             \
    X(SURFACELOST, "The surface's memory was taken away; it must be restored.")                    \
    X(SURFACENOTATTACHED, "The surface is not attached.")                                          \
    X(TOOBIGHEIGHT, "The requested height is too large.")                                          \
    X(TOOBIGSIZE, "The requested size is too large.")                                              \
    X(TOOBIGWIDTH, "The requested width is too large.")                                            \
    X(UNSUPPORTEDFORMAT, "The pixel format is not supported.")                                     \
    X(UNSUPPORTEDMASK, "The colour masks are not supported.")                                      \
    X(VERTICALBLANKINPROGRESS, "The vertical blank is in progress.")                               \
    X(WASSTILLDRAWING, "An earlier operation on the surface has not finished.")                    \
    X(XALIGN, "The rectangle is not aligned horizontally as required.")                            \
    X(INVALIDDIRECTDRAWGUID, "The display driver identifier is not valid.")                        \
    X(DIRECTDRAWALREADYCREATED, "A display object already exists for this driver.")                \
    X(NODIRECTDRAWHW, "There is no display hardware to draw with.")                                \
    X(PRIMARYSURFACEALREADYEXISTS, "A front surface already exists.")                              \
    X(NOEMULATION, "The operation cannot be emulated in software.")                                \
    X(REGIONTOOSMALL, "The region passed in is too small.")                                        \
    X(CLIPPERISUSINGHWND, "The clipper follows a window and cannot take a clip list.")             \
    X(NOCLIPPERATTACHED, "No clipper is attached to the surface.")                                 \
    X(NOHWND, "No window was given.")                                                              \
    X(HWNDSUBCLASSED, "The window is already taken over by another program.")                      \
    X(HWNDALREADYSET, "The window was already set.")                                               \
    X(NOPALETTEATTACHED, "No palette is attached to the surface.")                                 \
    X(NOPALETTEHW, "There is no palette hardware.")                                                \
    X(BLTFASTCANTCLIP, "The fast blit cannot be used with a clipper.")                             \
    X(NOBLTHW, "There is no blit hardware.")                                                       \
    X(NODDROPSHW, "There is no hardware for raster operations.")                                   \
    X(OVERLAYNOTVISIBLE, "The overlay is hidden.")                                                 \
    X(NOOVERLAYDEST, "The overlay has no destination.")                                            \
    X(INVALIDPOSITION, "The position is outside the destination.")                                 \
    X(NOTAOVERLAYSURFACE, "The surface is not an overlay.")                                        \
    X(EXCLUSIVEMODEALREADYSET, "Another program already has exclusive use of the display.")        \
    X(NOTFLIPPABLE, "The surface cannot be flipped.")                                              \
    X(CANTDUPLICATE, "The surface cannot be duplicated.")                                          \
    X(NOTLOCKED, "The surface was not locked.")                                                    \
    X(CANTCREATEDC, "No drawing context can be made for the surface.")                             \
    X(NODC, "The surface has no drawing context.")                                                 \
    X(WRONGMODE, "The surface was made in another display mode.")                                  \
    X(IMPLICITLYCREATED, "The surface was made as part of another and cannot be restored alone.")  \
    X(NOTPALETTIZED, "The surface does not use a palette.")                                        \
    X(UNSUPPORTEDMODE, "The display is in a mode that is not supported.")                          \
    X(NOMIPMAPHW, "There is no mipmap hardware.")                                                  \
    X(INVALIDSURFACETYPE, "The surface is of the wrong kind for this operation.")                  \
    X(DCALREADYCREATED, "A drawing context was already handed out for the surface.")               \
    X(CANTPAGELOCK, "The surface's memory cannot be pinned.")                                      \
    X(CANTPAGEUNLOCK, "The surface's memory cannot be unpinned.")                                  \
    X(NOTPAGELOCKED, "The surface's memory was not pinned.")

namespace gsi_detail {
// Gives each entry of GSI_DD_ERRORS its position in the list, counted from 0: UNSUPPORTED is 0,
// GENERIC 1, NOTINITIALIZED 2. These positions link a code to its text: GSI_DDResult derives its
// negative values from them, and EntryOf in DDResult.cpp turns a value back into a position in a
// table built from the same list. The enum is scoped, so short names such as GENERIC or
// INVALIDMODE stay out of the surrounding namespace, and a position cannot be passed as a result
// by accident, since it does not convert to an integer by itself.
enum class DDErrorIndex : int32_t {
// Keeps the name and drops the text, which the table in DDResult.cpp uses. The second parameter
// must still be there, because the list hands its macro two arguments for each entry. The comma
// belongs to this macro and not to the list, whose entries follow one another without separators,
// so each use can add its own punctuation. The last entry's comma is needed too, since Count comes
// right after it.
#define GSI_DD_ERROR_INDEX(name, text) name,
    // The order of the list sets the numbers. A new entry at the end leaves existing codes alone,
    // while one inserted further up shifts those after it: something put between UNSUPPORTED and
    // GENERIC would take position 1 and push GENERIC to 2, moving its code from -2 to -3. Code
    // that uses the DDERR_ names follows after a rebuild, but a bare number kept elsewhere would
    // then mean another error. Count, placed after the list, equals the number of entries because
    // numbering starts at 0 without gaps; DDResult.cpp checks its table against it.
    GSI_DD_ERRORS(GSI_DD_ERROR_INDEX)
#undef GSI_DD_ERROR_INDEX
        Count
};
} // namespace gsi_detail

// Failures are negative, like the status codes the game's callers test.
enum GSI_DDResult : int32_t {
    // Zero is kept for success and stands outside the list, so it has no name or text: EntryOf
    // works out position -1 for it and answers null. No error can share the value, because
    // positions start at 0 and the highest error code is therefore -1. Both a comparison with
    // DD_OK and a test for a negative value thus tell success from failure. The enum is unscoped,
    // so results go without a cast to the functions below that take an int32_t, while a plain
    // number needs a cast to become a GSI_DDResult.
    DD_OK = 0,
// Position n becomes code -1 - n. OUTOFMEMORY is the fourth entry, at position 3, so
// DDERR_OUTOFMEMORY is -1 - 3 = -4; going back, EntryOf computes 4 - 1 = 3. The two formulas are
// inverses and must change together, or codes would pick up the texts of other entries. The extra
// 1 keeps the first entry away from 0, where plain negation would make it equal to DD_OK. The cast
// is required because a scoped enum takes no part in arithmetic by itself.
#define GSI_DD_ERROR_ENUM(name, text) DDERR_##name = -1 - int32_t(gsi_detail::DDErrorIndex::name),
    // Expands to one DDERR_ enumerator for each entry, beginning with DDERR_UNSUPPORTED = -1 and
    // DDERR_GENERIC = -2. A new error thus needs one line in the list, and its position, its code
    // and its table row all come from it. The table spells its names with the same DDERR_ prefix,
    // so a prefix changed here has to be changed there too for GSI_DDErrorName to match the
    // enumerator. A name listed twice does not compile, since its enumerator would be defined
    // twice. The comma after the last entry is allowed at the end of an enum.
    GSI_DD_ERRORS(GSI_DD_ERROR_ENUM)
#undef GSI_DD_ERROR_ENUM
};

// What a platform surface answer means as a display result.
GSI_DDResult GSI_DDResultOf(platform::SurfaceResult result);

// "DDERR_SURFACELOST" and so on; empty for DD_OK and unknown codes.
const char* GSI_DDErrorName(int32_t result);

// The report's text for a code: its name, tabs, a newline and its
// description; empty for a code without one.
std::string GSI_DDErrorText(int32_t result);

// The fatal report of a display failure: the code's text, then
// "\nin FILE - Line N". Never returns.
[[noreturn]] void GSI_DDReportError(int32_t result, const char* sourceFile, int line);
