#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vellicor {

class UpDown;
class UserMessages;

// The entry dialog for a gateway's name, time zone and address. The commands
// set the caption, the mode and the boxes before each use and read the boxes
// after OK; the dialog keeps no gateway of its own.
class GatewayEntryDialog : public QDialog {
public:
    enum class Mode {
        SingleEntry, // name, time zone and address
        TimeZoneOnly // name and address disabled and empty
    };

    // Limits in GBK bytes: those of the record fields.
    static constexpr int kNameBytes = 20;
    static constexpr int kTimeZoneBytes = 3;
    static constexpr int kAddressBytes = 25;
    static constexpr int kMinTimeZone = -12;
    static constexpr int kMaxTimeZone = 12;
    static constexpr int kStartTimeZone = 8;

    explicit GatewayEntryDialog(UserMessages& messages, QWidget* parent = nullptr);

    void setMode(Mode mode);
    Mode mode() const { return mode_; }

    // Handlers.
    bool entryIsComplete();
    void prepareForShow();
    void timeZoneEdited();

    // Controls, named as the form names them.
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* timeZoneLabel = nullptr;
    QLineEdit* timeZoneEdit = nullptr;
    UpDown* timeZoneUpDown = nullptr;
    QLabel* addressLabel = nullptr;
    QLineEdit* addressEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void layOutControls();

    UserMessages& messages_;
    Mode mode_ = Mode::SingleEntry;
};

} // namespace vellicor
