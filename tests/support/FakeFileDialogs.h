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

    std::optional<QString> openFileName(const OpenFileRequest& request) override {
        openRequests.push_back(request);
        if (openAnswers.empty())
            return std::nullopt;
        const std::optional<QString> next = std::move(openAnswers.front());
        openAnswers.pop_front();
        return next;
    }

    std::deque<std::optional<QString>> answers;
    std::vector<SaveFileRequest> requests;
    std::deque<std::optional<QString>> openAnswers;
    std::vector<OpenFileRequest> openRequests;
};

} // namespace vellicor::test
