#pragma once
// The service dial ImClock2 of the main menu: one figure of the game service in up to five characters, in
// seven modes that take turns with the minutes (mode = minute mod 7 + 1).
//
//   1 dynamic IQ: the points people lost against the computer, in per cent of all points won and lost ("IQ")
//   2 games played against the computer ("D")
//   3, 4, 5 the best score of the world tables 69, 169 and 369, with the leader's nick in the hint
//   6 the logged-in account's Qivs (mode 7 while nobody is logged in)
//   7 the club's member count
//
// The value shows "00" until the answer arrives; a failed request adds a "NO CONNECT" suffix to the hint.
// The dial asks only when its mode changes; an answer for a mode it has left changes nothing.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace vexlar::service {
class ServiceClient;
}

namespace vexlar::news {

inline constexpr int kDialModes = 7;
inline constexpr int kDialMaxCharacters = 5;

enum class DialIcon { Windows, Android, Account, Qivs };

// The mode a minute of the local time asks for: minute mod 7 + 1.
int dialModeForMinute(int minute);
// A figure in at most five characters: whole thousands with "K" from 1000, millions with "M" from a million,
// thousand millions with "G" above 999999999 (cut, not rounded).
QString dialValueText(qint64 value);
// Mode 1: lost × 100 / (won + lost), rounded; 0 when both are 0.
qint64 dynamicIq(qint64 won, qint64 lost);
// What a failed request adds to the hint of a mode.
QString dialNoConnectSuffix(int mode);

class ServiceDial : public QObject {
    Q_OBJECT
public:
    // The nick of the logged-in club account, or nothing while nobody is logged in.
    using LoggedInNick = std::function<std::optional<QString>()>;

    explicit ServiceDial(service::ServiceClient& client, QObject* parent = nullptr);
    void setLoggedInNick(LoggedInNick nick) { m_nick = std::move(nick); }

    // The menu is entered: shows the mode of `minute` and asks for its value.
    void show(int minute);
    // Called often while the menu is shown: at second 01 of a minute the dial turns to that minute's mode,
    // once.
    void tick(int minute, int second);

    int mode() const { return m_mode; }
    DialIcon icon() const;
    QString label() const;                    // "IQ", "D" or nothing
    QString value() const { return m_value; } // at most five characters
    QString hint() const { return m_hint; }
    bool waiting() const { return m_waiting; }

signals:
    void changed();

private:
    void ask(int mode);
    void answer(int mode, std::optional<qint64> value, const QString& hint);

    service::ServiceClient& m_client;
    LoggedInNick m_nick;
    int m_mode = 0;
    int m_turnedAtMinute = -1;
    unsigned m_asked = 0; // answers to an earlier question are dropped
    QString m_value = QStringLiteral("00");
    QString m_hint;
    bool m_waiting = false;
};

} // namespace vexlar::news
