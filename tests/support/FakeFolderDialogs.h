#pragma once

#include "ui/FolderDialogs.h"

#include <deque>
#include <optional>
#include <vector>

namespace vellicor::test {

// Answers folder choices with scripted folders (nothing: cancelled) and keeps the requests.
class FakeFolderDialogs : public FolderDialogs {
public:
    struct Request {
        QString caption;
        QString startFolder;
    };

    std::optional<QString> existingFolder(const QString& caption,
                                          const QString& startFolder) override;

    std::deque<std::optional<QString>> answers;
    std::vector<Request> requests;
};

} // namespace vellicor::test
