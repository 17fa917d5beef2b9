/*
 * Implements Registry on top of a RegistryStore. Names and texts arrive as GBK and are converted
 * to UTF-16 for the store, and text data is converted back to GBK on reads. openKey must succeed
 * before values are read or written, because every value call uses the root and the open key's
 * path as the store views it. A failure to open is reported through lastError() and lastRefusal(),
 * while value reads and writes throw RegistryError. Integers are stored as four little-endian
 * bytes and strings as UTF-16 with a terminating NUL.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryName.h"
#include "platform/text/Gbk.h"

namespace vellicor {

namespace {

const std::string kNoOpenKey = "没有打开的注册表项";

bool isTextType(std::uint32_t type) {
    return type == RegSz || type == RegExpandSz || type == RegMultiSz;
}

// The data as the A functions of the registry API hand it to a code page 936 program.
std::string ansiData(const RegistryValue& value) {
    // Data of any type other than the three text types is handed over byte for byte.
    if (!isTextType(value.type))
        return value.data;
    return utf16ToGbk(utf16FromData(value.data));
}

RegistryError invalidDataType(const std::string& name) {
    return RegistryError::invalidType(gbkToUtf8(name));
}

// The lowest byte comes first: 0x12345678 gives 78 56 34 12.
std::string littleEndian(std::uint32_t n) {
    return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF),
            static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 24 & 0xFF)};
}

// Everything from the first NUL on is dropped. A text with no NUL is kept whole, because find
// returns npos.
std::string untilNul(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

} // namespace

Registry::Registry(std::unique_ptr<RegistryStore> store) : store_(std::move(store)) {}

Registry::~Registry() = default;

void Registry::setRootKey(RootKey root) {
    // Switching roots closes the key, since openPath_ belongs to the old root; setting the same
    // root again keeps the key open.
    if (root != root_)
        closeKey();
    root_ = root;
}

RootKey Registry::rootKey() const {
    return root_;
}

bool Registry::openKey(const std::string& path, KeyOpening opening) {
    // The old key is closed first, so a failed open leaves no key open.
    closeKey();
    lastError_.clear();
    // The refusal is reset to the read kind; only a refused creation sets SetDataFailed.
    lastRefusal_ = RegistryRefusal::GetDataFailed;
    const auto normalized = normalizeKeyPath(gbkToUtf16(path));
    if (!normalized) {
        lastError_ = "注册表项路径无效：" + gbkToUtf8(path);
        return false;
    }
    // The path is mapped to the store's view, and the mapped path is the one checked, created and
    // kept.
    const std::u16string viewed = store_->viewPath(root_, *normalized);
    if (!store_->keyExists(root_, viewed)) {
        // In a file that cannot be read whole, the key may be in the part that was not read.
        if (const std::string damage = store_->damage(root_); !damage.empty()) {
            lastError_ = damage;
            return false;
        }
        if (opening == KeyOpening::ExistingOnly) {
            lastError_ = "注册表项不存在：" + gbkToUtf8(path);
            return false;
        }
        try {
            store_->createKey(root_, viewed);
        } catch (const RegistryError& error) {
            lastError_ = error.reason();
            lastRefusal_ = RegistryRefusal::SetDataFailed;
            return false;
        }
    }
    openPath_ = viewed;
    open_ = true;
    return true;
}

void Registry::closeKey() {
    open_ = false;
    openPath_.clear();
}

bool Registry::hasOpenKey() const {
    return open_;
}

const std::string& Registry::lastError() const {
    return lastError_;
}

RegistryRefusal Registry::lastRefusal() const {
    return lastRefusal_;
}

std::string Registry::fileDamage() {
    return store_->damage(root_);
}

std::optional<RegistryValue> Registry::queryValue(const std::string& name) {
    if (!open_)
        return std::nullopt;
    return store_->findValue(root_, openPath_, gbkToUtf16(untilNul(name)));
}

RegistryValue Registry::requireValue(const std::string& name) {
    // The checks below only choose the reason for a value that was not found: no open key, a read
    // error in the store, or the value's absence.
    if (auto value = queryValue(name))
        return std::move(*value);
    if (!open_)
        throw RegistryError(RegistryRefusal::GetDataFailed, kNoOpenKey);
    if (const std::string error = store_->readError(root_); !error.empty())
        throw RegistryError(RegistryRefusal::GetDataFailed, error);
    throw RegistryError(RegistryRefusal::GetDataFailed, "值“" + gbkToUtf8(name) + "”不存在");
}

bool Registry::valueExists(const std::string& name) {
    return queryValue(name).has_value();
}

int Registry::dataSize(const std::string& name) {
    const auto value = queryValue(name);
    // The size is taken after GBK conversion, so a text counts in GBK bytes. For example, 中 with
    // its NUL is 4 bytes stored as UTF-16 but 3 bytes in GBK.
    return value ? static_cast<int>(ansiData(*value).size()) : -1;
}

std::int32_t Registry::readInteger(const std::string& name) {
    const RegistryValue value = requireValue(name);
    if (value.type != RegDword)
        throw invalidDataType(name);
    // Shorter data is accepted and zero-extended: the two bytes 01 02 read as 0x0201.
    if (value.data.size() > 4)
        throw RegistryError(RegistryRefusal::GetDataFailed,
                            "值“" + gbkToUtf8(name) + "”的数据多于 4 字节");
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < value.data.size(); ++i)
        number |= static_cast<std::uint32_t>(static_cast<unsigned char>(value.data[i])) << (8 * i);
    return static_cast<std::int32_t>(number);
}

bool Registry::readBool(const std::string& name) {
    return readInteger(name) != 0;
}

std::string Registry::readString(const std::string& name) {
    // A missing value reads as an empty string instead of throwing, unlike the other reads.
    const auto value = queryValue(name);
    if (!value)
        return {};
    const std::string data = ansiData(*value);
    // Empty data returns before the type check, so an empty value of any type reads as empty text.
    if (data.empty())
        return {};
    if (value->type != RegSz && value->type != RegExpandSz)
        throw invalidDataType(name);
    // The GBK terminator and anything after it are cut off.
    return untilNul(data);
}

std::string Registry::readBinaryData(const std::string& name) {
    return ansiData(requireValue(name));
}

void Registry::writeValue(const std::string& name, std::uint32_t type, std::string data) {
    if (!open_)
        throw RegistryError(RegistryRefusal::SetDataFailed, kNoOpenKey);
    // The name is cut at a NUL before conversion, as in queryValue, so a value written under a
    // name is found by that same string.
    store_->setValue(root_, openPath_,
                     RegistryValue{gbkToUtf16(untilNul(name)), type, std::move(data)});
}

void Registry::writeInteger(const std::string& name, std::int32_t value) {
    writeValue(name, RegDword, littleEndian(static_cast<std::uint32_t>(value)));
}

void Registry::writeBool(const std::string& name, bool value) {
    writeInteger(name, value ? 1 : 0);
}

void Registry::writeString(const std::string& name, const std::string& gbkText) {
    std::u16string text = gbkToUtf16(untilNul(gbkText));
    // The NUL terminator is stored with the text, the way REG_SZ data holds it.
    text.push_back(u'\0');
    writeValue(name, RegSz, dataFromUtf16(text));
}

void Registry::writeBinaryData(const std::string& name, const std::string& bytes) {
    writeValue(name, RegBinary, bytes);
}

const std::filesystem::path& Registry::prefixDir() const {
    return store_->prefixDir();
}

bool Registry::inTransaction() const {
    return store_->inTransaction();
}

void Registry::setLockWait(std::chrono::milliseconds wait) {
    store_->setLockWait(wait);
}

bool Registry::heldByWineServer() {
    return store_->heldByWineServer();
}

std::uint64_t Registry::writesThroughWineServer() const {
    // Writes made through the stores of earlier prefixes are added, so the count covers every
    // prefix this object has used.
    return earlierServerWrites_ + store_->wineServerWrites();
}

} // namespace vellicor
