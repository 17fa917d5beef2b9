#pragma once

#include "ui/FileDialogs.h"

namespace vellicor {

class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> saveFileName(const SaveFileRequest& request) override;
    std::optional<QString> openFileName(const OpenFileRequest& request) override;
};

// "a(*.x)|*.x|b(*.y)|*.y" as a Qt name filter list.
QString qtNameFilters(const QString& pipeFilter);

} // namespace vellicor
