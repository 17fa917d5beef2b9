#include "tester/TestTexts.h"

namespace vellicor {

TResultTexts resultTexts(const TTestOutcome& outcome) {
    switch (outcome.kind) {
    case TTestOutcome::Kind::Connected: {
        const std::string text = std::to_string(outcome.elapsedMs) + "ms";
        return {text, text};
    }
    case TTestOutcome::Kind::TimedOut:
        return {std::string(kTimedOutCell), std::string(kTimedOutNote)};
    case TTestOutcome::Kind::Failed:
        break;
    }
    return {std::string(kFailedCell), std::string(kFailedNote)};
}

} // namespace vellicor
