#pragma once

#include "ui/UserMessages.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace vellicor::test {

// Records every box the program shows and answers questions as scripted.
class FakeUserMessages : public UserMessages {
public:
    struct Shown {
        enum Kind { Tell, Ask, Error } kind;
        QString text;
        QString caption;
    };

    void tell(const QString& text, const QString& caption) override;
    bool ask(const QString& text, const QString& caption) override;
    void showError(const QString& text) override;

    // Answers for the coming questions; when none is left, questions get No.
    void answer(std::initializer_list<bool> answers);
    QStringList errors() const;
    void clear() { shown.clear(); }

    std::vector<Shown> shown;
    std::function<void(const Shown&)> onShown; // runs after recording, e.g. to act on a dialog

private:
    std::deque<bool> answers_;
};

} // namespace vellicor::test
