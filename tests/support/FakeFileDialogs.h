#pragma once

#include "ui/FileDialogs.h"

#include <deque>
#include <optional>
#include <vector>

namespace vellicor::test {

// Answers file dialogs with scripted names (nothing: cancelled) and keeps the requests; save
// and open dialogs each have their own.
class FakeFileDialogs : public FileDialogs {
public:
    std::optional<QString> saveFileName(const SaveFileRequest& request) override;
    std::optional<QString> openFileName(const OpenFileRequest& request) override;

    std::deque<std::optional<QString>> answers;
    std::vector<SaveFileRequest> requests;
    std::deque<std::optional<QString>> openAnswers;
    std::vector<OpenFileRequest> openRequests;
};

} // namespace vellicor::test
