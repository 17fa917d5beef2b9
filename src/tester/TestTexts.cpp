/*
 * Turns an outcome into its cell and Note texts: a connect gives "<n>ms" for both, a timeout or
 * failure gives its UTF-8 cell and GBK Note.
 */
#include "tester/TestTexts.h"

namespace vellicor {

ResultTexts resultTexts(const TestOutcome& outcome) {
    switch (outcome.kind) {
    case TestOutcome::Kind::Connected: {
        const std::string text = std::to_string(outcome.elapsedMs) + "ms";
        return {text, text};
    }
    case TestOutcome::Kind::TimedOut:
        return {std::string(kTimedOutCell), std::string(kTimedOutNote)};
    case TestOutcome::Kind::Failed:
        break;
    }
    // Failed, and any value outside the enum, ends here.
    return {std::string(kFailedCell), std::string(kFailedNote)};
}

} // namespace vellicor
