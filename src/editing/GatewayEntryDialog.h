#pragma once

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vellicor {

class UpDown;
class UserMessages;

// A gateway's name, time zone and address, as GBK bytes, as the entry dialog takes and gives
// them.
struct GatewayEntry {
    std::string name;
    std::string timeZone;
    std::string address;
};

// The entry dialog for a gateway's name, time zone and address. The commands load the caption,
// the mode and an entry before each use and take the entry after OK; the dialog keeps no
// gateway of its own.
class GatewayEntryDialog : public QDialog {
public:
    enum class Mode {
        SingleEntry, // name, time zone and address
        TimeZoneOnly // name and address disabled and empty
    };

    static constexpr int kStartTimeZone = 8;

    explicit GatewayEntryDialog(UserMessages& messages, QWidget* parent = nullptr);

    // A time zone that is a whole number in range is set through the up-down control; any
    // other stored text is shown as it is, for the user to mend. In time-zone-only mode name
    // and address stay empty.
    void load(const QString& caption, Mode mode, const GatewayEntry& entry);
    // The boxes' texts, whole; after OK the time zone is a whole number in range, as digits.
    GatewayEntry entry() const;
    Mode mode() const { return mode_; }

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void layOutControls();
    void setMode(Mode mode);
    bool entryIsComplete();
    bool timeZoneIsValid();
    void prepareForShow();
    void timeZoneEdited();

    // Controls; each carries its form name as its objectName.
    QLabel* nameLabel = nullptr;         // Label1
    QLineEdit* nameEdit = nullptr;       // Edit1
    QLabel* timeZoneLabel = nullptr;     // Label2
    QLineEdit* timeZoneEdit = nullptr;   // Edit2
    UpDown* timeZoneUpDown = nullptr;    // UpDown1
    QLabel* addressLabel = nullptr;      // Label3
    QLineEdit* addressEdit = nullptr;    // Edit3
    QPushButton* okButton = nullptr;     // OKButton
    QPushButton* cancelButton = nullptr; // CancelButton

    UserMessages& messages_;
    Mode mode_ = Mode::SingleEntry;
};

} // namespace vellicor
