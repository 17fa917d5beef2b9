#pragma once

#include "platform/prefixes/FoundPrefix.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

class QObject;

namespace vellicor {

// Finds the Wine prefixes on a thread of its own, since other programs' files may be slow to
// read, and hands what it found to receiver's thread: the prefixes, or why the search failed.
// Ending waits for the search, so the receiver must outlive this object.
class PrefixSearchThread {
public:
    using Found = std::function<void(std::vector<FoundPrefix> prefixes, std::string failure)>;

    PrefixSearchThread(QObject* receiver, Found found);
    ~PrefixSearchThread();
    PrefixSearchThread(const PrefixSearchThread&) = delete;
    PrefixSearchThread& operator=(const PrefixSearchThread&) = delete;

private:
    std::thread thread_;
};

} // namespace vellicor
