#pragma once

#include <QString>

#include <optional>

namespace vellicor {

// The standard folder choice behind one interface, so tests can answer it.
class FolderDialogs {
public:
    virtual ~FolderDialogs() = default;
    // The chosen folder, or nothing when cancelled.
    virtual std::optional<QString> existingFolder(const QString& caption,
                                                  const QString& startFolder) = 0;
};

} // namespace vellicor
