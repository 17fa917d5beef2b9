/*
 * Declares the FolderDialogs implementation that picks a folder with Qt's file dialog.
 */
#pragma once

#include "ui/FolderDialogs.h"

namespace vellicor {

class QtFolderDialogs : public FolderDialogs {
public:
    std::optional<QString> existingFolder(const QString& caption,
                                          const QString& startFolder) override;
};

} // namespace vellicor
