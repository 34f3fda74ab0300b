#pragma once
// The account window TFAcc1: six tabs over the club account.
//  1. The account: nick, password, continent, country, city, e-mail and sex, each checked as it changes
//     with its lamp; "Hide password", "Play global rating"; create an account, log in or out, remember the
//     login in the user file or forget it; the club's size.
//  2. The own results in this game: rating, place, games, best cycle, cycles, the current cycle.
//  3. The club's top ten by rating.
//  4. Qivs: the balance, topping up (clipboard, message, the payment page) and transfers to other members.
//  5. The own photo in its frame, and the own details (TFAcc2).
//  6. The club leader's contact card: a click on a web field opens it in the browser, on any other field
//     copies it to the clipboard.
// Nothing here waits for the service: while a request runs the buttons are disabled and the wait cursor
// shows; when the window closes, replies still to come change nothing.

#include "net/club/club_account.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace vexlar {

class TQivCardsButton;

namespace club {

class TFAcc1 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTabs = 6;

    TFAcc1(ClubAccount& account, QWidget* parent = nullptr);
    ~TFAcc1() override;

    QTabWidget* tabs() const { return m_tabs; }
    TQivCardsButton* createButton() const { return m_create; }
    TQivCardsButton* logInButton() const { return m_logIn; }
    QCheckBox* playGlobalRating() const { return m_playRating; }

signals:
    // "WWrongs" and friends: the window asks its owner to play a sound.
    void soundWanted(const QString& name);

private:
    void buildAccountTab();
    void buildResultsTab();
    void buildTopTenTab();
    void buildQivsTab();
    void buildPhotoTab();
    void buildLeaderTab();
    void relabel();
    void fillCountries(int continent);
    void fieldsEdited();
    void showAccount();
    void busyChanged(bool busy);
    void logInOrOut();
    void askTransfer();
    void topUpQivs();
    void showMessage(const QString& text);

    ClubAccount& m_account;
    QTabWidget* m_tabs = nullptr;
    bool m_filling = false;

    // Tab 1.
    QLineEdit *m_nick = nullptr, *m_password = nullptr, *m_countryName = nullptr, *m_city = nullptr,
              *m_email = nullptr;
    QLabel *m_nickLamp = nullptr, *m_passwordLamp = nullptr, *m_cityLamp = nullptr, *m_emailLamp = nullptr;
    QComboBox *m_continent = nullptr, *m_country = nullptr, *m_sex = nullptr;
    QCheckBox *m_hidePassword = nullptr, *m_playRating = nullptr;
    TQivCardsButton *m_create = nullptr, *m_logIn = nullptr, *m_remember = nullptr, *m_forget = nullptr;
    QLabel* m_members = nullptr;
    QList<QLabel*> m_accountLabels;
    // Tab 2.
    QGridLayout* m_resultsGrid = nullptr;
    QList<QLabel*> m_resultNames, m_resultValues;
    TQivCardsButton* m_refreshResults = nullptr;
    // Tab 3.
    QTableWidget* m_topTen = nullptr;
    TQivCardsButton* m_refreshTopTen = nullptr;
    // Tab 4.
    QLabel *m_balance = nullptr, *m_recipientLabel = nullptr, *m_amountLabel = nullptr;
    QLineEdit* m_recipient = nullptr;
    QSpinBox* m_amount = nullptr;
    TQivCardsButton *m_topUp = nullptr, *m_transfer = nullptr, *m_refreshQivs = nullptr;
    // Tab 5.
    QLabel* m_photo = nullptr;
    TQivCardsButton *m_refreshPhoto = nullptr, *m_details = nullptr;
    // Tab 6.
    QLabel *m_leaderName = nullptr, *m_leaderPhoto = nullptr;
    QList<QToolButton*> m_leaderFields;
};

} // namespace club
} // namespace vexlar
