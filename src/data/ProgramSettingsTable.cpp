/*
 * Reads and writes the program's settings in the current user's settings key, with the settings
 * table deciding each value's name, type, default and bounds. Each read starts from the row's
 * default and keeps a stored value only when it exists and, for numbers, lies within the row's
 * bounds. restoreSettings leaves the key open after it returns, while readSetting closes it again.
 * writeSetting writes into whatever key is open at the time.
 */
#include "data/ProgramSettingsTable.h"

#include "platform/registry/Registry.h"

namespace vellicor {

namespace {

std::string nameOf(Setting setting) {
    return std::string(settingDefinition(setting).name);
}

StoredSetting defaultSetting(const SettingDefinition& definition) {
    StoredSetting stored;
    stored.setting = definition.setting;
    stored.number = definition.defaultNumber;
    stored.text = definition.defaultText;
    return stored;
}

// The key is open.
StoredSetting readOpenSetting(Registry& registry, const SettingDefinition& definition) {
    StoredSetting stored = defaultSetting(definition);
    const std::string name(definition.name);
    if (!registry.valueExists(name))
        return stored;
    // exists is set before the bounds test, so an out-of-bounds number still reports exists while
    // keeping its default. For example, ConnectionTimeOut stored as 0 is below its minimum of 1,
    // so it reads as 10000 with exists true.
    stored.exists = true;
    if (definition.type == SettingType::Text) {
        stored.text = registry.readString(name);
        return stored;
    }
    const std::int32_t number = registry.readInteger(name);
    if (number >= definition.minimum && number <= definition.maximum)
        stored.number = number;
    return stored;
}

} // namespace

bool restoreSettings(Registry& registry, KeyOpening opening,
                     const std::function<void(const StoredSetting&)>& apply) {
    registry.setRootKey(RootKey::CurrentUser);
    if (!registry.openKey(std::string(kSettingsKey), opening))
        return false;
    for (const SettingDefinition& definition : kSettingsTable)
        apply(readOpenSetting(registry, definition));
    return true;
}

StoredSetting readSetting(Registry& registry, Setting setting) {
    const SettingDefinition& definition = settingDefinition(setting);
    registry.setRootKey(RootKey::CurrentUser);
    if (!registry.openKey(std::string(kSettingsKey), KeyOpening::ExistingOnly))
        return defaultSetting(definition);
    StoredSetting stored = readOpenSetting(registry, definition);
    registry.closeKey();
    return stored;
}

void writeSetting(Registry& registry, Setting setting, std::int32_t number) {
    // A Flag is written as a boolean, so any nonzero number is stored as true.
    if (settingDefinition(setting).type == SettingType::Flag)
        registry.writeBool(nameOf(setting), number != 0);
    else
        registry.writeInteger(nameOf(setting), number);
}

void writeSetting(Registry& registry, Setting setting, const std::string& gbkText) {
    registry.writeString(nameOf(setting), gbkText);
}

} // namespace vellicor
