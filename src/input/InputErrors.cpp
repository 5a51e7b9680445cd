/*
 * Looks a failed call's result up in a short table, from first entry to last, and answers the name
 * beside the code. A result the table lacks gets one fixed text, so the answer is never null, and
 * being a literal it needs no freeing.
 */
#include "input/InputErrors.h"

#include <utility>

namespace {

constexpr std::pair<platform::InputResult, const char*> kNames[] = {
    {0x00000001, "DI_PROPNOEFFECT"},
    {0x80004001, "DIERR_UNSUPPORTED"},
    {0x80004002, "DIERR_NOINTERFACE"},
    {0x80040154, "DIERR_DEVICENOTREG"},
    {0x80070002, "DIERR_OBJECTNOTFOUND"},
    {0x80070005, "DIERR_HANDLEEXISTS"},
    {0x8007000C, "DIERR_NOTACQUIRED"},
    {0x8007000E, "DIERR_OUTOFMEMORY"},
    {0x8007001E, "DIERR_INPUTLOST"},
    {0x80070057, "DIERR_INVALIDPARAM"},
    {0x800700AA, "DIERR_ACQUIRED"},
    {0x8007047E, "DIERR_OLDDIRECTINPUTVERSION"},
    {0x80070481, "DIERR_BETADIRECTINPUTVERSION"},
};

} // namespace

const char* InputErrorName(platform::InputResult result) {
    for (const auto& [code, name] : kNames) {
        if (code == result) {
            return name;
        }
    }
    return "THIS HIT DEFAULT ERROR!";
}
