#pragma once

#include "editing/RegFileImportPreview.h"

#include <QString>

namespace vellicor {

class CurrentList;
class EditingView;
class FileDialogs;
class Registry;
class UserMessages;
struct RegFileContent;

// Merges the gateway lists of a .reg file (a server's, or one of our exports) into the games'
// lists without removing any, after a preview of what is added, skipped and left out, and ends
// with a count of what was done. The current game's list changes in place, its new rows shown,
// and is saved as every edit is (a refused save is thrown to the window, after the other games
// are done); each other game's list is read, merged and written in one locked write of its own.
class RegFileImport {
public:
    RegFileImport(CurrentList& list, Registry& registry, EditingView& view,
                  FileDialogs& fileDialogs, UserMessages& messages);

    void importRegFile();

private:
    RegFileImportPreview previewOf(const RegFileContent& content, const QString& fileName);
    // Each returns the plan it carried out; a refused write throws.
    GatewayImportPlan importIntoCurrentList(const RegFileContent& content, bool takeFileDefault);
    GatewayImportPlan importIntoStoredList(GameKind game, const RegFileContent& content,
                                           bool takeFileDefault);

    CurrentList& list_;
    Registry& registry_;
    EditingView& view_;
    FileDialogs& fileDialogs_;
    UserMessages& messages_;
    QString directory_; // where the next open dialog starts
};

} // namespace vellicor
