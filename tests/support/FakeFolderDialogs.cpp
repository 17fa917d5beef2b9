#include "FakeFolderDialogs.h"

namespace vellicor::test {

// The answer leaves as a QString: moving the std::optional out of the queue made GCC warn that
// it might be uninitialised.
std::optional<QString> FakeFolderDialogs::existingFolder(const QString& caption,
                                                         const QString& startFolder) {
    requests.push_back({caption, startFolder});
    if (answers.empty())
        return std::nullopt;
    const bool chosen = answers.front().has_value();
    QString folder = chosen ? *answers.front() : QString();
    answers.pop_front();
    if (!chosen)
        return std::nullopt;
    return folder;
}

} // namespace vellicor::test
