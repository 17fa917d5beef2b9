#pragma once

#include <functional>

namespace vellicor {

class CurrentList;
class EditingView;
class GatewayEntryDialog;
class Registry;
class UserMessages;

// The commands that edit the current list one change at a time. Each checks its
// own condition first, whatever route invoked it, and does nothing when it
// fails; every change is written to the game's registry value at once.
class EditingCommands {
public:
    // The dialog is made when a command first needs it.
    EditingCommands(CurrentList& list, Registry& registry,
                    std::function<GatewayEntryDialog&()> dialog, EditingView& view,
                    UserMessages& messages);

    void addGateway();
    void modifyGateways();
    void deleteGateways();
    void setDefaultGateway();
    void moveGatewayUp() { moveSelectedGateway(-1); }
    void moveGatewayDown() { moveSelectedGateway(1); }

private:
    void moveSelectedGateway(int step);

    CurrentList& list_;
    Registry& registry_;
    std::function<GatewayEntryDialog&()> dialog_;
    EditingView& view_;
    UserMessages& messages_;
};

} // namespace vellicor
