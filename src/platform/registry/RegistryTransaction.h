#pragma once

namespace vellicor {

class Registry;
class RegistryStore;

// Several registry changes made as one. From its start the transaction holds the prefix's lock,
// so what the registry reads meanwhile stays what the files hold, and no other program of
// ours writes in between. The writes and key creations made through the registry are seen at
// once and written by commit(), each changed file replaced once. A transaction ended without
// commit() writes nothing. Read-modify-write of a whole value (a gateway list) is safe inside
// one.
class RegistryTransaction {
public:
    // Throws RegistryError (SetDataFailed) with the reason when the lock cannot be had.
    explicit RegistryTransaction(Registry& reg);
    ~RegistryTransaction();
    RegistryTransaction(const RegistryTransaction&) = delete;
    RegistryTransaction& operator=(const RegistryTransaction&) = delete;

    // A refusal is one RegistryError (SetDataFailed) with its reason, and nothing of the
    // transaction is written; on Windows, where values are stored one by one and those stored
    // before the refusal are put back, its leftWritten() names any that could not be.
    void commit();

private:
    RegistryStore& store_;
    bool open_ = true;
};

} // namespace vellicor
