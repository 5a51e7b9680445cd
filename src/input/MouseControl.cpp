/*
 * Finds clicks by looking up the mouse position in a map of area numbers. LoadMap takes the
 * picture from a small cache shared by all controls, or has Decode read it from the PNG bytes and
 * add it there. Update then follows the left button through idle, pressed and released, noting the
 * area at both ends. The click questions compare those two areas and so answer from the last
 * Update, while AreaUnderMouse asks for the mouse position afresh.
 */
#include "input/MouseControl.h"

#include "GSI/PngImage.h"
#include "core/DataFile.h"
#include "core/FatalError.h"
#include "input/InputDevices.h"
#include "platform/TextCompare.h"
#include "platform/Trace.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kMapBytes = size_t{CMouseControl::kMapWidth} * CMouseControl::kMapHeight;
constexpr int kLeftButton = 0;

bool HasRawExtension(std::string_view path) {
    // Searching for separators as well as the dot keeps a folder's dot out of it: "a.raw/b" stops
    // at the slash and has no extension.
    const size_t dot = path.find_last_of("./\\");
    if (dot == std::string_view::npos || path[dot] != '.') {
        return false;
    }
    return platform::EqualsIgnoringCase(path.substr(dot), ".raw");
}

// Only one byte per pixel holding the area number fills the map exactly.
bool IsMapShape(const PngHeader& header) {
    return header.width == CMouseControl::kMapWidth && header.height == CMouseControl::kMapHeight &&
           header.colourType == PngColourType::Palette && header.bitDepth == 8;
}

// The maps decoded last, by their file's bytes: screens load the same few
// maps again and again (the board's at every payment), and a map read again
// is the same picture with the same serial. Read and written by the thread
// that loads maps.
struct DecodedMap {
    std::vector<uint8_t> bytes;
    std::shared_ptr<const uint8_t[]> map;
    uint32_t serial;
};
constexpr size_t kDecodedMaps = 4;
std::deque<DecodedMap> s_decoded;

// The pointer leads into s_decoded, so it must be used before Decode adds or drops an entry.
const DecodedMap* FindDecoded(const std::vector<uint8_t>& bytes) {
    const auto found =
        std::ranges::find_if(s_decoded, [&](const DecodedMap& m) { return m.bytes == bytes; });
    return found == s_decoded.end() ? nullptr : &*found;
}

// Set and read on the thread that runs ticks; a control may be destroyed on
// another once ticks have stopped.
std::atomic<const CMouseControl*> s_lastUpdated{nullptr};

} // namespace

CMouseControl::~CMouseControl() {
    // Clears the entry only while it still names this control; one updated since keeps its place.
    // The exchange may write to self, hence the local copy.
    const CMouseControl* self = this;
    s_lastUpdated.compare_exchange_strong(self, nullptr);
}

const CMouseControl* CMouseControl::LastUpdated() {
    return s_lastUpdated;
}

bool CMouseControl::Decode(const char* path, std::vector<uint8_t> bytes) {
    CPngReader reader;
    if (!reader.Open(bytes)) {
        Trace("CMouseControl::LoadMap( %s ) Unable to read file", path);
        return false;
    }
    if (const PngHeader& header = reader.Header(); !IsMapShape(header)) {
        FatalError("CMouseControl::LoadMap(%s) nWid = %d nHgt %d", path,
                   static_cast<int>(header.width), static_cast<int>(header.height));
    }
    std::shared_ptr<uint8_t[]> map(new (std::nothrow) uint8_t[kMapBytes]);
    if (!map) {
        Trace("CMouseControl::LoadMap( %s ) Unable to allocate memory for file", path);
        return false;
    }
    if (!reader.ReadRaw({map.get(), kMapBytes})) {
        Trace("CMouseControl::LoadMap( %s ) Unable to read file", path);
        return false;
    }
    // Set only after the whole picture was read, so a failed decode leaves the control without a
    // map.
    m_map = map;
    // The entry decoded longest ago goes first; finding a map again does not move it forward.
    if (s_decoded.size() == kDecodedMaps) {
        s_decoded.pop_back();
    }
    s_decoded.push_front({std::move(bytes), std::move(map), m_mapSerial});
    return true;
}

bool CMouseControl::LoadMap(const char* path) {
    if (HasRawExtension(path)) {
        FatalError("CMouseControl::LoadMap(%s) .raws are not supported anymore", path);
    }
    static uint32_t s_loads = 0;
    m_map.reset();
    m_mapName.clear();
    // Counted before the file is read, so a failed load changes the serial too. Equal bytes found
    // in the cache bring back their old serial below.
    m_mapSerial = ++s_loads;

    std::optional<std::vector<uint8_t>> bytes = ReadDataFile(path);
    if (!bytes) {
        Trace("CMouseControl::LoadMap( %s ) Unable to open file", path);
        return false;
    }
    if (const DecodedMap* decoded = FindDecoded(*bytes)) {
        m_map = decoded->map;
        m_mapSerial = decoded->serial;
    } else if (!Decode(path, std::move(*bytes))) {
        return false;
    }
    m_downArea = -1;
    m_upArea = -1;
    m_mapName = path;
    return true;
}

void CMouseControl::Update() {
    s_lastUpdated = this;
    const InputPoint mouse = GetMousePosition();
    m_mouseX = mouse.x;
    m_mouseY = mouse.y;
    // Clearing comes before the button is looked at, so a click completed in this call lasts until
    // the next one.
    if (IsClickComplete()) {
        Trace("CMouseControl::Update() Clear flags");
        m_downArea = -1;
        m_upArea = -1;
    }
    // IsButtonDown looks at the older poll, so a press that lasted a single poll is caught here
    // and released just below, in the same call. Asking for idle keeps a held button from moving
    // the area where the press began.
    if (m_phase == kIdle && IsButtonDown(kLeftButton)) {
        m_downArea = AreaAt(m_mouseX, m_mouseY);
        m_upArea = -1;
        Trace("CMouseControl::Update() MOUSE_DOWN Area %d", m_downArea);
        m_phase = kPressed;
    }
    if (ButtonReleased(kLeftButton)) {
        m_upArea = AreaAt(m_mouseX, m_mouseY);
        Trace("CMouseControl::Update( %d, %d ) MOUSE_UP Area %d (was %d)", m_mouseX, m_mouseY,
              m_upArea, m_downArea);
        m_phase = kReleased;
    }
    if (ButtonUp(kLeftButton)) {
        m_phase = kIdle;
    }
}

bool CMouseControl::ClickedOverArea(int& area) const {
    if (!IsClickComplete()) {
        return false;
    }
    area = m_upArea;
    Trace("CMouseControl::ClickedOverArea( %d )", area);
    return true;
}

bool CMouseControl::WasAreaClicked(int area) {
    if (!IsClickComplete() || m_upArea != area) {
        return false;
    }
    // A second question about the same click answers false.
    m_downArea = -1;
    m_upArea = -1;
    return true;
}

int CMouseControl::AreaUnderMouse() const {
    const InputPoint mouse = GetMousePosition();
    return AreaAt(mouse.x, mouse.y);
}

void CMouseControl::PollClickMap(int& hover, int& clicked) const {
    hover = 0;
    clicked = 0;
    if (int area = 0; ClickedOverArea(area)) {
        clicked = area;
    } else {
        hover = AreaUnderMouse();
    }
}
