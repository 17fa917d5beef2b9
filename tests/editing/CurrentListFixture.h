#pragma once

#include "MainWindowFixture.h"

#include "editing/GatewayEntryDialog.h"

#include <QStringList>

#include <functional>
#include <string>

namespace vellicor::test {

// The main window on a stored WarCraft III list, with helpers to answer the
// entry dialog and to compare the stored value with what the list shows.
class CurrentListFixture : public MainWindowFixture {
protected:
    static const std::string kWar3Key;
    static const std::string kValueName;

    // n gateways named G0.., time zone 8, addresses stem1, stem2, ...
    static CurrentGatewayTable numberedGateways(int n, const std::string& stem = "10.0.0.");
    void storeWar3List(int n, std::uint8_t defaultIndex = 0);
    void storeWar3Table(const CurrentGatewayTable& table, int n, std::uint8_t defaultIndex);
    void storeRawWar3Value(const std::string& bytes);
    std::string storedWar3Value() const;
    // Replaces the stored value behind the program's back, so a later check can
    // tell whether the program wrote it again.
    std::string planted();

    QStringList captions() const;
    // The stored value decoded must show the rows and the default mark on screen.
    void expectStoredValueShowsTheList() const;

    // Runs act on the entry dialog as soon as the command shows it. If the
    // dialog is still open afterwards (a refused OK), it is cancelled, so the
    // command always ends.
    void whenEntryDialogShows(std::function<void(GatewayEntryDialog&)> act);
    // Types the texts into the boxes and presses OK.
    static void enterAndConfirm(GatewayEntryDialog& dialog, const QString& name,
                                const QString& timeZone, const QString& address);
    GatewayEntryDialog& entryDialog() { return forms->entryDialog(); }

    int entryDialogShows = 0;
};

} // namespace vellicor::test
