// The settings that change a game, as a recording holds them: taken when a
// game is recorded, put in place for its replay and given back afterwards, so
// a replay leaves the player's own settings as they were.
#pragma once

#include "play/RecordFormat.h"

#include <string>
#include <vector>

std::vector<RecordedSetting> TakeRecordedSettings();

class CRecordedSettingsInPlace {
public:
    // Answers false, with why in error, for a setting the game does not have
    // or a value that does not fit it; nothing is changed then.
    bool Apply(const std::vector<RecordedSetting>& settings, std::string& error);
    // Gives back the values Apply replaced.
    ~CRecordedSettingsInPlace();

private:
    std::vector<RecordedSetting> m_replaced;
};
