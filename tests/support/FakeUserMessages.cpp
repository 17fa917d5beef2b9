/*
 * Records each message box in shown, then calls the onShown hook. Questions take scripted answers
 * in order and get false when none are left.
 */
#include "FakeUserMessages.h"

namespace vellicor::test {

void FakeUserMessages::tell(const QString& text, const QString& caption) {
    shown.push_back({Shown::Tell, text, caption});
    if (onShown)
        onShown(shown.back());
}

// onShown runs before the answer is taken, so a hook may call answer() to script this same
// question.
bool FakeUserMessages::ask(const QString& text, const QString& caption) {
    shown.push_back({Shown::Ask, text, caption});
    if (onShown)
        onShown(shown.back());
    if (answers_.empty())
        return false;
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

void FakeUserMessages::showError(const QString& text) {
    shown.push_back({Shown::Error, text, QString()});
    if (onShown)
        onShown(shown.back());
}

// Appends, so answers still unused from earlier calls come first.
void FakeUserMessages::answer(std::initializer_list<bool> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

// Only the error texts, in the order they were shown.
QStringList FakeUserMessages::errors() const {
    QStringList texts;
    for (const Shown& s : shown)
        if (s.kind == Shown::Error)
            texts << s.text;
    return texts;
}

} // namespace vellicor::test
