#pragma once

#include <functional>
#include <vector>

namespace vellicor {

class CurrentList;
class EditingView;
class GatewayEntryDialog;
struct GatewayEntry;
struct GatewayRecord;
class Registry;
class UserMessages;

// The commands that edit the current list one change at a time. Each checks its
// own condition first, whatever route invoked it, and does nothing when it
// fails; every change is written to the game's registry value at once. When another program
// changed the stored list meanwhile, what the user typed is not lost: the edit is made again on
// the list as stored now, or the dialog opens again with it.
class EditingCommands {
public:
    // Shows the list as stored now, the gateways given selected where they still are.
    using ShowStoredList = std::function<void(const std::vector<GatewayRecord>& selected)>;

    // The dialog is made when a command first needs it.
    EditingCommands(CurrentList& list, Registry& registry,
                    std::function<GatewayEntryDialog&()> dialog, EditingView& view,
                    UserMessages& messages, ShowStoredList showStoredList);

    void addGateway();
    void modifyGateways();
    void deleteGateways();
    void setDefaultGateway();
    void moveGatewayUp() { moveSelectedGateway(-1); }
    void moveGatewayDown() { moveSelectedGateway(1); }

private:
    void moveSelectedGateway(int step);
    void addTypedGateway(GatewayEntry typed);
    std::vector<GatewayRecord> selectedRecords() const;
    bool saveOrRedoOnStoredList(const std::vector<GatewayRecord>& selected,
                                const std::function<bool()>& redo);
    // The row of the list reloaded that holds this gateway of the list before, found by address;
    // -1 when none does, or only rows already taken.
    int rowNow(const GatewayRecord& before, const std::vector<int>& taken = {}) const;

    CurrentList& list_;
    Registry& registry_;
    std::function<GatewayEntryDialog&()> dialog_;
    EditingView& view_;
    UserMessages& messages_;
    ShowStoredList showStoredList_;
};

} // namespace vellicor
