#pragma once

#include "ui/FileDialogs.h"

#include <deque>
#include <optional>
#include <vector>

namespace vellicor::test {

// Answers file dialogs, save and open alike, with scripted names in the order they are asked
// (nothing: cancelled) and keeps the requests.
class FakeFileDialogs : public FileDialogs {
public:
    std::optional<QString> saveFileName(const SaveFileRequest& request) override {
        requests.push_back(request);
        return nextAnswer();
    }
    std::optional<QString> openFileName(const OpenFileRequest& request) override {
        openRequests.push_back(request);
        return nextAnswer();
    }

    std::deque<std::optional<QString>> answers;
    std::vector<SaveFileRequest> requests;
    std::vector<OpenFileRequest> openRequests;

private:
    std::optional<QString> nextAnswer() {
        if (answers.empty())
            return std::nullopt;
        const std::optional<QString> next = std::move(answers.front());
        answers.pop_front();
        return next;
    }
};

} // namespace vellicor::test
