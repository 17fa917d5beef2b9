#include "data/GatewayListStore.h"

#include "data/BuiltInGateways.h"
#include "data/GameGatewayValues.h"
#include "data/GatewayValue.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"

#include <stdexcept>
#include <utility>

namespace vellicor {

namespace {

// Opens the game's key under HKEY_CURRENT_USER and closes it again however the work ends.
// A failed open before a write is a refused write; before a read it is one when creating the
// missing key was refused. Opened as ExistingOnly, a missing key is no failure: opened() is
// false then.
class OpenGameKey {
public:
    OpenGameKey(Registry& reg, const std::string& key, KeyOpening opening, bool forWriting)
        : reg_(reg) {
        reg_.setRootKey(RootKey::CurrentUser);
        opened_ = reg_.openKey(key, opening);
        if (opened_ || (opening == KeyOpening::ExistingOnly && reg_.fileDamage().empty()))
            return;
        throw RegistryError(forWriting ? RegistryRefusal::SetDataFailed : reg_.lastRefusal(),
                            reg_.lastError());
    }
    ~OpenGameKey() { reg_.closeKey(); }
    OpenGameKey(const OpenGameKey&) = delete;
    OpenGameKey& operator=(const OpenGameKey&) = delete;

    bool opened() const { return opened_; }

private:
    Registry& reg_;
    bool opened_ = false;
};

} // namespace

GatewayListRead readGatewayList(Registry& reg, GameKind game, CurrentGatewayTable& table,
                                std::uint8_t& defaultIndex, KeyOpening opening) {
    const GameGatewayValues& where = GameGatewayValues::of(game);
    OpenGameKey key(reg, where.key, opening, false);
    // A damaged file may have lost the value, or the end of it, in the part that could not be
    // read: the built-ins or the rest would then pass for the user's list.
    if (const std::string damage = reg.fileDamage(); !damage.empty())
        throw RegistryError(RegistryRefusal::GetDataFailed, damage);
    if (!key.opened() || reg.dataSize(where.readName) <= 0) {
        installBuiltInGateways(game, table);
        defaultIndex = 0;
        return {kBuiltInGatewayCount, true, {}};
    }
    std::string bytes = reg.readBinaryData(where.readName);
    const int rowCount = decodeGatewayValue(game, bytes, table, defaultIndex).rowCount;
    return {rowCount, false, std::move(bytes)};
}

std::optional<std::string> readGatewayValue(Registry& reg, GameKind game) {
    const GameGatewayValues& where = GameGatewayValues::of(game);
    reg.setRootKey(RootKey::CurrentUser);
    if (!reg.fileDamage().empty())
        return std::nullopt;
    if (!reg.openKey(where.key, KeyOpening::ExistingOnly))
        return std::string();
    const struct CloseKey {
        Registry& reg;
        ~CloseKey() { reg.closeKey(); }
    } close{reg};
    if (reg.dataSize(where.readName) <= 0)
        return std::string();
    return reg.readBinaryData(where.readName);
}

std::string writeGatewayList(Registry& reg, GameKind game, const CurrentGatewayTable& table,
                             int rowCount, std::uint8_t defaultIndex) {
    if (rowCount < 0 || rowCount > kCurrentCapacity)
        throw std::invalid_argument("gateway count out of range");
    const GameGatewayValues& where = GameGatewayValues::of(game);
    const std::string bytes = encodeGatewayValue(game, defaultIndex, table.data(), rowCount);
    OpenGameKey key(reg, where.key, KeyOpening::Create, true);
    reg.writeBinaryData(where.writeName, bytes);
    return bytes;
}

} // namespace vellicor
