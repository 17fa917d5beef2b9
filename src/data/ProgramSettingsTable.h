#pragma once

#include "data/GatewayTables.h"
#include "data/TableRows.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace vellicor {

class Registry;
enum class KeyOpening;

// The program's settings under HKEY_CURRENT_USER\Software\Vellicor, in the order they are
// restored.
enum class Setting {
    TabPage1,
    TabPage2,
    WinWidth,
    WinHeight,
    MaxWin,
    W3File,
    D2File,
    SCFile,
    ConnectionTimeOut,
    ShowGatewayList,
    ShowToolBar,
    AllowMultiSelect,
    SaveOnExit,
    HomePage,
    Count // not a setting: how many there are, so the table below must have a row for each
};

enum class SettingType { Number, Flag, Text }; // REG_DWORD, REG_DWORD 0 or 1, REG_SZ

struct SettingDefinition {
    Setting setting;
    std::string_view name;
    SettingType type;
    std::int32_t defaultNumber; // Number and Flag
    std::string_view defaultText;
    // A stored number outside these reads as the default.
    std::int32_t minimum = std::numeric_limits<std::int32_t>::min();
    std::int32_t maximum = std::numeric_limits<std::int32_t>::max();
};

inline constexpr std::string_view kSettingsKey = "Software\\Vellicor";

// Tabs: as many as the games and the favourites' categories. A time-out of 0 or less would end
// every test before its connect; the settings dialog never stores one.
inline constexpr std::array<SettingDefinition, static_cast<std::size_t>(Setting::Count)>
    kSettingsTable{{
        {Setting::TabPage1, "TabPage1", SettingType::Number, 0, {}, 0, kGameCount - 1},
        {Setting::TabPage2, "TabPage2", SettingType::Number, 0, {}, 0, kFavCategoryCount - 1},
        {Setting::WinWidth, "WinWidth", SettingType::Number, 792, {}},
        {Setting::WinHeight, "WinHeight", SettingType::Number, 500, {}},
        {Setting::MaxWin, "MaxWin", SettingType::Flag, 0, {}},
        {Setting::W3File, "W3File", SettingType::Text, 0, {}},
        {Setting::D2File, "D2File", SettingType::Text, 0, {}},
        {Setting::SCFile, "SCFile", SettingType::Text, 0, {}},
        {Setting::ConnectionTimeOut, "ConnectionTimeOut", SettingType::Number, 10000, {}, 1},
        {Setting::ShowGatewayList, "ShowGatewayList", SettingType::Flag, 1, {}},
        {Setting::ShowToolBar, "ShowToolBar", SettingType::Flag, 1, {}},
        {Setting::AllowMultiSelect, "AllowMultiSelect", SettingType::Flag, 1, {}},
        {Setting::SaveOnExit, "SaveOnExit", SettingType::Flag, 1, {}},
        {Setting::HomePage, "HomePage", SettingType::Text, 0, "https://vellicor.github.io/"},
    }};
static_assert(rowsInPlace<&SettingDefinition::setting>(kSettingsTable));

constexpr const SettingDefinition& settingDefinition(Setting setting) {
    return kSettingsTable[static_cast<std::size_t>(setting)];
}

constexpr std::int32_t defaultNumber(Setting setting) {
    return settingDefinition(setting).defaultNumber;
}

constexpr bool defaultFlag(Setting setting) {
    return settingDefinition(setting).defaultNumber != 0;
}

// One setting as stored, or its default when it is missing or out of its bounds.
struct StoredSetting {
    Setting setting = Setting::TabPage1;
    bool exists = false;
    std::int32_t number = 0; // Number and Flag
    std::string text;        // Text, GBK
    bool flag() const { return number != 0; }
};

// Opens the settings key as opening says (the program creates every key it opens) and hands
// each setting to apply in the table's order, the missing ones with their defaults. A value
// of the wrong type stops there with RegistryError (InvalidType): the settings handed over
// before it stay in force. Returns false when the key cannot be opened.
bool restoreSettings(Registry& registry, KeyOpening opening,
                     const std::function<void(const StoredSetting&)>& apply);

// Reads one setting and never creates the key; throws RegistryError for a value of the
// wrong type.
StoredSetting readSetting(Registry& registry, Setting setting);

// Writes the open key's value of the setting, as its type says.
void writeSetting(Registry& registry, Setting setting, std::int32_t number);
void writeSetting(Registry& registry, Setting setting, const std::string& gbkText);

} // namespace vellicor
