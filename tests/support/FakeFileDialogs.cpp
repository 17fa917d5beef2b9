/*
 * Each dialog records its request and takes the next answer from its own queue; an empty queue or
 * a nullopt answer means cancelled.
 */
#include "FakeFileDialogs.h"

namespace vellicor::test {

namespace {

// Moves out the front answer; an empty queue gives nullopt.
std::optional<QString> next(std::deque<std::optional<QString>>& queue) {
    if (queue.empty())
        return std::nullopt;
    const std::optional<QString> answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

std::optional<QString> FakeFileDialogs::saveFileName(const SaveFileRequest& request) {
    requests.push_back(request);
    return next(answers);
}

std::optional<QString> FakeFileDialogs::openFileName(const OpenFileRequest& request) {
    openRequests.push_back(request);
    return next(openAnswers);
}

} // namespace vellicor::test
