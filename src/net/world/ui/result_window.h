#pragma once
// The result submission window TFormServerWrite: after every 30th game against the computer the player may
// send the cycle's score to this game's world table under his passport.
//
// It shows the passport (nick, sex picture, flag, city), "Your score" with the score and, once the table has
// answered, "Your place". The send button follows the passport: at opening both nick and city need only be
// partly valid (Cyrillic letters), after the passport window was used the nick must be fully valid. A result
// goes once: after a success the button stays disabled; a failure says so and leaves it enabled.

#include <QDialog>
#include <QString>

class QLabel;

namespace vexlar {
struct Options;
class TQivCardsButton;
namespace service {
class ServiceClient;
}
} // namespace vexlar

namespace vexlar::world {

class TFormServerWrite : public QDialog {
    Q_OBJECT

public:
    // `options` hold the passport, which the passport window may change.
    TFormServerWrite(service::ServiceClient& service, Options& options, int score, QWidget* parent = nullptr);

    TQivCardsButton* sendButton() const { return m_send; }
    TQivCardsButton* passportButton() const { return m_passport; }
    int score() const { return m_score; }
    // The place the table gave, 0 until then.
    int place() const { return m_place; }
    QString placeText() const;
    QString passportText() const; // nick and city as shown
    // The last message shown to the player (failure), empty when none.
    QString lastMessage() const { return m_lastMessage; }

    // Sends the result (the send button).
    void send();
    // The passport window closed: the passport is shown anew and the sending rule tightens.
    void passportChanged();

signals:
    // The submission came back (place -1 on failure).
    void submitted(int place);

private:
    void relabel();
    void showPassport();
    void updateSend();

    service::ServiceClient& m_service;
    Options& m_options;
    int m_score = 0;
    int m_place = 0;
    bool m_passportUsed = false;
    bool m_sent = false;
    bool m_sending = false;
    QString m_lastMessage;
    QLabel* m_flag = nullptr;
    QLabel* m_sex = nullptr;
    QLabel* m_nick = nullptr;
    QLabel* m_city = nullptr;
    QLabel* m_scoreLabel = nullptr;
    QLabel* m_placeLabel = nullptr;
    TQivCardsButton* m_send = nullptr;
    TQivCardsButton* m_passport = nullptr;
};

} // namespace vexlar::world
