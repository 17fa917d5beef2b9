/*
 * Looks up, replaces and adds a key's values by name and stamps the key with the time of a change.
 * setValue matches names with sameName and inserts a new value before the first name that
 * compareNames puts after it.
 */
#include "platform/registry/HiveKey.h"

#include "platform/registry/RegistryName.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace vellicor {

const RegistryValue* HiveKey::findValue(std::u16string_view name) const {
    const auto found = std::find_if(values.begin(), values.end(),
                                    [&](const RegistryValue& v) { return sameName(v.name, name); });
    return found == values.end() ? nullptr : &*found;
}

RegistryValue* HiveKey::findValue(std::u16string_view name) {
    // Reuses the const lookup; the constness that as_const adds is cast away again, as this object
    // is not const.
    return const_cast<RegistryValue*>(std::as_const(*this).findValue(name));
}

KeyTime KeyTime::now() {
    // The count of 100 ns units from 1601 to 1970, which turns ticks since the Unix epoch into the
    // 1601-based fileTime.
    constexpr std::uint64_t kFileTimeOfUnixEpoch = 116444736000000000ULL;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
            sinceEpoch);
    KeyTime time;
    time.unixSeconds = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
    time.fileTime = kFileTimeOfUnixEpoch + static_cast<std::uint64_t>(ticks.count());
    return time;
}

void HiveKey::setValue(RegistryValue value, KeyTime changed) {
    // The existing value keeps its own name spelling.
    if (RegistryValue* existing = findValue(value.name)) {
        existing->type = value.type;
        existing->data = std::move(value.data);
    } else {
        const auto place = std::find_if(values.begin(), values.end(), [&](const RegistryValue& v) {
            return compareNames(v.name, value.name) > 0;
        });
        values.insert(place, std::move(value));
    }
    time = changed;
    // Marks the key as changed, so it is written anew from its parts.
    modified = true;
}

} // namespace vellicor
