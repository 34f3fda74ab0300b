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
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vexlar {

enum class StartMode { ListedPlayer, NewPlayer, ChangeName };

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
    QPushButton* cancelButton() const { return m_cancel; }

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
};

} // namespace vexlar
