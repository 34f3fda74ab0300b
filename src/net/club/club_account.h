#pragma once
// The club account as the program holds it. The account is logged out (state 1), logged in (2), or logged in
// and playing for the global rating (3). Logging in, creating an account and the user file's login at start
// make it 2 (3 when "Play global rating" is ticked); logging out, or a game that the service would not
// register, make it 1; every game played for the rating returns it from 3 to 2.
//
// Every request goes through the program's one ServiceClient and answers later: nothing here waits. The
// account window's requests count as "busy" while they run (the window disables its buttons and shows the
// wait cursor), and when the window closes it drops them: a reply that comes after that changes nothing.
// What the player must be told arrives as `message` with the text from the phrase table.
//
// A game for the global rating is registered before it starts with a provisional result (three attempts,
// the second and third after a pause on a timer), and stored when it ends; a completed cycle of 30 games is
// reported to the world table of account cycles, whose place earns the Qivs the service pays.

#include "net/account_rules/account_rules.h"
#include "net/service/service_client.h"
#include "net/service/service_records.h"

#include <QObject>
#include <QUrl>
#include <array>
#include <cstdint>
#include <optional>

namespace vexlar::club {

enum class AccountState : std::uint8_t { LoggedOut = 1, LoggedIn = 2, PlayingForRating = 3 };

// What the account tab's buttons may do now: "Create account" only while logged out with a nick and a city
// at least partly valid and a valid password and e-mail; "Log in" with a valid nick and password (logging
// out is always possible).
struct AccountFieldChecks {
    FieldCheck nick = FieldCheck::Invalid;
    FieldCheck password = FieldCheck::Invalid;
    FieldCheck city = FieldCheck::Invalid;
    FieldCheck email = FieldCheck::Invalid;
};
struct AccountButtons {
    bool create = false;
    bool logInOut = false;
};
AccountButtons accountButtons(AccountState state, const AccountFieldChecks& checks);
AccountFieldChecks checkAccountFields(const QString& nick, const QString& password, const QString& city,
                                      const QString& email);

// A transfer of Qivs to another member: refused before asking when it is empty or more than the balance
// (the message why), and the message for the service's answer.
std::optional<QString> transferRefusal(int amount, int balance);
QString transferMessage(service::TransferOutcome outcome);
// "Do you really want to transfer to a club member "Ann" 5 Qivs?"
QString transferQuestion(const QString& recipient, int amount);

// Topping up: what goes on the clipboard, the message that explains it, and the payment page with the
// amount 100, a page of the service at `serviceBase`.
struct TopUp {
    QString clipboard;
    QString message;
    QUrl page;
};
inline constexpr int kTopUpAmount = 100;
TopUp topUp(const QString& nick, const QUrl& serviceBase);

// After a game for the rating: what was stored and reported.
struct FinishedAccountGame {
    enum class Status { Saved, SaveFailed, ReportFailed };
    Status status = Status::Saved;
    service::TQivGame record; // as saved
    bool cycleComplete = false;
    int cycleScore = 0; // the completed cycle's score
    int place = 0;      // its place in the world table of account cycles
    int reward = 0;     // the Qivs that place earned
};

class ClubAccount : public QObject {
    Q_OBJECT
public:
    // `userFile` is where the user file lives (userFilePath()).
    ClubAccount(service::ServiceClient& service, const QString& userFile, QObject* parent = nullptr);

    AccountState state() const { return m_state; }
    bool loggedIn() const { return m_state != AccountState::LoggedOut; }
    // The logged-in account's nick and password as requests need them (empty while logged out).
    struct Login {
        AccountState state = AccountState::LoggedOut;
        QString nick;
        QString password;
    };
    Login login() const;

    // The account record (the defaults of a new account while logged out), this game's record (nothing when
    // it could not be read), the rating's place, the club's size (-1 unknown), the top ten, the photos.
    const service::TQivUser& user() const { return m_user; }
    const std::optional<service::TQivGame>& gameRecord() const { return m_game; }
    int ratingPlace() const { return m_place; }
    int memberCount() const { return m_members; }
    const std::optional<service::ClubTopTen>& topTen() const { return m_topTen; }
    // The club leader: the first of the top ten, his contact card and photo.
    QString leaderNick() const;
    const service::TInfo14& leaderInfo() const { return m_leaderInfo; }
    QChar leaderSex() const;
    const QByteArray& ownPhoto() const { return m_ownPhoto; }
    const QByteArray& leaderPhoto() const { return m_leaderPhoto; }
    bool userFileExists() const;
    const QString& userFilePath() const { return m_userFile; }
    // Where the service is: its payment page hangs off it.
    QUrl serviceBase() const { return m_service.baseAddress(); }

    // Requests of the account window still running.
    bool busy() const { return m_busy > 0; }
    // The window closed: replies still to come change nothing.
    void dropWindowReplies();

    // The edited account fields (while logged out); stored as the window's fields change.
    void setFields(const service::TQivUser& fields);
    // Logs in from the user file at start, quietly.
    void autoLogin();
    void createAccount(bool playForRating);
    void logIn(const QString& nick, const QString& password, bool playForRating);
    void logOut();
    void setPlayForRating(bool play);
    // What the window shows when it opens: the top ten and its leader, the club's size, and when logged in
    // the own game record, place, contact card and photo.
    void refresh();
    void refreshGameRecord();
    void refreshTopTen();
    void refreshQivs();
    void refreshPhotos();
    bool writeUserFile();
    bool deleteUserFile();
    // Moves `amount` Qivs to `recipient` (asked and confirmed before): `message` tells how it went.
    void transfer(const QString& recipient, int amount);
    // Stores the own contact card, then reads back what the service kept.
    void saveContactInfo(const service::TInfo14& info);
    const service::TInfo14& ownInfo() const { return m_user.Info; }
    // `jpeg` has been loaded as a JPEG picture by the window; the client refuses anything without the JPEG
    // signature before it sends. `done(true)` once stored, and the own photo is read again.
    void uploadPhoto(const QByteArray& jpeg, service::Done<bool> done);

    // A game for the rating: registers `games` more games at the provisional rating. `done(true)` once the
    // service took it (the game starts from the account's cycle score, gameRecord()->Score); after three
    // refusals `done(false)`, the message "Could not connect to server!" and state 1.
    void startAccountGame(int games, service::Done<bool> done);
    // The game ended with `result`: stores it and, when it completed a cycle, reports the cycle. A failure
    // is answered by the status; the caller asks whether to repeat (finishAccountGame again, or reportCycle
    // for a failed report).
    void finishAccountGame(int result, service::Done<FinishedAccountGame> done);
    void reportCycle(int cycleScore, service::Done<FinishedAccountGame> done);
    // After an account game: state 3 returns to 2.
    void leaveRatingPlay();
    // The pauses between the attempts to register a game (2 s and 3 s).
    void setRetryPauses(int firstMs, int secondMs);

signals:
    void stateChanged(vexlar::club::AccountState state);
    // Anything the window shows changed.
    void changed();
    void busyChanged(bool busy);
    void message(const QString& text);
    // An attempt to register a game failed (the window plays "WWrongs").
    void registrationFailed();

private:
    // Wraps a window request's reply: counted as busy, dropped after the window closed.
    template <class T> service::Done<T> windowReply(service::Done<T> done);
    void setState(AccountState state);
    void afterLogIn(bool playForRating);
    void tryRegister(int attempt);

    service::ServiceClient& m_service;
    QString m_userFile;
    AccountState m_state = AccountState::LoggedOut;
    service::TQivUser m_user;
    std::optional<service::TQivGame> m_game;
    int m_place = -1;
    int m_members = -1;
    std::optional<service::ClubTopTen> m_topTen;
    service::TInfo14 m_leaderInfo;
    QByteArray m_ownPhoto, m_leaderPhoto;
    int m_busy = 0;
    int m_generation = 0; // raised when the window closes

    // The game being registered.
    int m_startGames = 1;
    int m_accountGames = 1; // the games of the start the finish counts
    service::Done<bool> m_startDone;
    std::array<int, 2> m_retryPausesMs{2000, 3000};
};

} // namespace vexlar::club
