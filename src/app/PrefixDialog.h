#pragma once

#include "platform/prefixes/FoundPrefix.h"

#include <QDialog>

#include <filesystem>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace vellicor {

class FolderDialogs;
class UserMessages;

// Lets the user choose the Wine prefix whose registry the program edits: one of the prefixes
// found, or any other folder. The caller finds the prefixes, which may take a while, and
// switches to the choice; meanwhile the list says it is being searched.
class PrefixDialog : public QDialog {
public:
    enum Column { OriginColumn, GamesColumn, PathColumn };

    // current is shown in bold and chosen at first when it is among the prefixes.
    PrefixDialog(const std::filesystem::path& current, FolderDialogs& folders,
                 UserMessages& messages, QWidget* parent = nullptr);

    // The prefixes found, once the search has ended.
    void showPrefixes(std::vector<FoundPrefix> prefixes);
    bool searching() const { return searching_; }

    // The chosen folder once the dialog was accepted.
    std::optional<std::filesystem::path> chosenPrefix() const { return chosen_; }

    // Handlers.
    void chooseSelectedPrefix();
    void chooseOtherFolder();
    void updateCommandStates();

private:
    void createControls();
    void layOutControls();
    void fillPrefixList();
    void fitToPrefixList();

    std::filesystem::path current_;
    bool searching_ = true;
    std::vector<FoundPrefix> prefixes_;
    FolderDialogs& folders_;
    UserMessages& messages_;
    std::optional<std::filesystem::path> chosen_;

    QLabel* listLabel_ = nullptr;
    QStandardItemModel* prefixModel_ = nullptr; // a row per found prefix
    QTreeView* prefixList_ = nullptr;
    QPushButton* otherFolderButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace vellicor
