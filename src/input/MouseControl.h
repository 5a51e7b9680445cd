// The click-map controller: a 640 by 480 map of area numbers (0 for none),
// the left button followed from tick to tick, and the screens' questions:
// which area is under the mouse, and was a whole click (press and release
// over the same area) made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMouseControl {
public:
    static constexpr int kMapWidth = 640;
    static constexpr int kMapHeight = 480;

    CMouseControl() = default;
    ~CMouseControl();
    // Known by its address as the last updated control, so it stays put.
    CMouseControl(const CMouseControl&) = delete;
    CMouseControl& operator=(const CMouseControl&) = delete;

    // The control whose Update ran last, that is the map of the screen being
    // played, or nullptr when that control is gone. For the thread that runs
    // ticks.
    static const CMouseControl* LastUpdated();

    // Replaces the map. A ".RAW" map, or one that is not a 640 by 480 image of
    // 8-bit palette indices, is fatal; a missing or unreadable file answers
    // false and leaves no map.
    bool LoadMap(const char* path);
    // Once per tick, by the screen that owns the map.
    void Update();

    // A whole click stays readable until the next Update.
    bool ClickedOverArea(int& area) const;
    // Consumes a whole click over area.
    bool WasAreaClicked(int area);
    int AreaUnderMouse() const;
    // 0 without a map or outside it. Inline: the robot asks it of every pixel.
    int AreaAt(int32_t x, int32_t y) const {
        if (!m_map || x < 0 || y < 0 || x >= kMapWidth || y >= kMapHeight) {
            return 0;
        }
        return m_map[size_t(y) * kMapWidth + size_t(x)];
    }
    // Once per tick by the activities: hover is the area under the mouse, or
    // 0 when a click over clicked was made.
    void PollClickMap(int& hover, int& clicked) const;

    // The path of the loaded map; empty without one.
    const std::string& MapName() const { return m_mapName; }
    // Different for every map picture loaded in this run, so what was worked
    // out about one map is never taken for another of the same name; a file
    // loaded again with the same bytes keeps its serial.
    uint32_t MapSerial() const { return m_mapSerial; }

private:
    enum Phase : int32_t { kIdle = 0, kPressed = 1, kReleased = 2 };

    bool IsClickComplete() const { return m_upArea > 0 && m_upArea == m_downArea; }
    // Decodes the map from the file's bytes and keeps it for loads to come.
    bool Decode(const char* path, std::vector<uint8_t> bytes);

    int32_t m_downArea = -1;
    int32_t m_upArea = -1;
    int32_t m_phase = kIdle;
    std::shared_ptr<const uint8_t[]> m_map;
    int32_t m_mouseX = 0;
    int32_t m_mouseY = 0;
    std::string m_mapName;
    uint32_t m_mapSerial = 0;
};
