#pragma once
// The start dialog: who plays the game about to begin.
//
// The main menu opens it in one of three modes:
// - ListedPlayer: a member button of the club was pressed. The member's name is shown and cannot be changed;
//   the player proves who he is with the password kept in his record of the player file.
// - NewPlayer: the "New Player" button. The player types a name and chooses a password, typed twice.
// - ChangeName: the table's "To change a name" command, during a game against the computer. The same fields
//   as for a new player; the caller writes the new name into the player's record.
//
// Ok (or Enter in a field) checks the fields in order: the name must not be empty (spaces only count as
// empty); a new password must be typed the same way twice; a listed player's password, blank-padded to five
// characters, must equal the stored one. The first failed check explains itself in a message box and puts
// the focus on the field to correct. When all checks pass the dialog closes with QDialog::Accepted.

#include "settings/player_file.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QRadioButton;
class QSpinBox;
class QLineEdit;
class QPushButton;

namespace vexlar {

namespace service {
class ServiceClient;
}

enum class StartMode { ListedPlayer, NewPlayer, ChangeName };

// The network section of a LAN game: host the table or join one at an address and port.
struct NetworkStart {
    bool host = true; // network seat 1; otherwise a client (seat 2 until the host says otherwise)
    QString address;  // the host's IPv4 address, for a client
    int port = 25666;
    int games = 1; // the number of games of the session, shown but not changed here
};

class TFormPassword : public QDialog {
    Q_OBJECT

public:
    static constexpr int kNameLength = 20;
    static constexpr int kPasswordLength = 5;

    // `listed` is the player's record in ListedPlayer mode; in the other modes it may carry the current
    // player, whose name then fills the name field to start from.
    TFormPassword(StartMode mode, const std::optional<PlayerEntry>& listed, QWidget* parent = nullptr);

    StartMode mode() const { return m_mode; }

    // Valid once the dialog was accepted. The name loses trailing spaces and has at most 20 characters; the
    // password is as typed (at most five characters), without padding.
    QString playerName() const;
    QString password() const;

    // Runs the checks of Ok; accepts the dialog when they pass.
    void confirm();

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* passwordField() const { return m_password; }
    // The second password field; hidden for a listed player.
    QLineEdit* repeatField() const { return m_repeat; }
    QPushButton* okButton() const { return m_ok; }

    // Shows the network section for a LAN game: server or client, the remembered address and port, the
    // number of games, and the list of this machine's addresses. The name then takes four characters.
    void showNetworkSection(const NetworkStart& remembered, const QStringList& localAddresses);
    bool isNetworkGame() const { return m_network != nullptr; }
    // The choice once accepted; the address and port are the ones to remember.
    NetworkStart networkStart() const;
    QLineEdit* addressField() const { return m_address; }
    QLineEdit* portField() const { return m_port; }
    void chooseHost(bool host);
    QPushButton* cancelButton() const { return m_cancel; }
    // Fills the address fields (the button "To receive the IP-addresses").
    void listAddresses();
    QLineEdit* addressShown(int k) const { return m_localAddresses[std::size_t(k)]; } // 0..5

    // In a network game the checks of Ok, once passed, call this instead of closing the dialog: the caller
    // opens the table and accepts the dialog when the game begins; otherwise the dialog stays open.
    std::function<void()> networkConfirmed;

protected:
    // Tells the player what is wrong, in a window-modal message box that does not block the caller. Tests
    // override it to collect the messages.
    virtual void showMessage(const QString& text);

    void showEvent(QShowEvent* event) override;

private:
    void relabel();
    // Shows the message of phrase row `row` and gives `field` the focus with its text selected.
    void refuse(int row, QLineEdit* field);

    StartMode m_mode;
    QString m_listedName;
    QString m_storedPassword;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLabel* m_repeatLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_repeat = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;

    // The network section (absent outside LAN games).
    QWidget* m_network = nullptr;
    QLabel* m_roleCaption = nullptr;
    QRadioButton* m_hostChoice = nullptr;
    QRadioButton* m_clientChoice = nullptr;
    QLabel* m_addressLabel = nullptr;
    QLineEdit* m_address = nullptr;
    QLabel* m_portLabel = nullptr;
    QLineEdit* m_port = nullptr;
    QLabel* m_gamesLabel = nullptr;
    QSpinBox* m_games = nullptr;
    QPushButton* m_listAddresses = nullptr;
    QPushButton* m_routerHelp = nullptr;
    service::ServiceClient* m_service = nullptr;
    std::array<QLineEdit*, 6> m_localAddresses{};
    QStringList m_machineAddresses;
    NetworkStart m_remembered;
};

} // namespace vexlar
