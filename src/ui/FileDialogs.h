#pragma once

#include <QString>

#include <optional>

namespace vellicor {

// The kinds of file whose dialogs share the folder last used.
inline constexpr char kRegistryFileKind[] = "reg";
inline constexpr char kListFileKind[] = "gwlist";

struct SaveFileRequest {
    QString kind;          // dialogs of one kind open in the folder last used by any of them
    QString defaultSuffix; // added when the typed name has none
    QString filter;        // "描述(*.ext)|*.ext" pairs, as the program states them
    QString proposedName;  // empty: none
    bool confirmOverwrite = true;
};

struct OpenFileRequest {
    QString kind;             // as SaveFileRequest::kind; empty: none
    QString defaultSuffix;    // added when the typed name has none
    QString filter;           // "描述(*.ext)|*.ext" pairs; the first is chosen at first
    QString initialDirectory; // empty: the platform's default folder
    QString fileName;         // the file the dialog opens on; empty: none
    bool mustExist = true;    // only an existing file (and folder) can be chosen
};

// The standard file dialogs behind one interface, so tests can answer them.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file, or nothing when cancelled.
    virtual std::optional<QString> saveFileName(const SaveFileRequest& request) = 0;
    // An existing file, or nothing when cancelled.
    virtual std::optional<QString> openFileName(const OpenFileRequest& request) = 0;
};

} // namespace vellicor
