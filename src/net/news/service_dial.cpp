#include "net/news/service_dial.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/service/service_client.h"

#include <QPointer>

namespace vexlar::news {

namespace {

constexpr qint64 kThousand = 1000;
constexpr qint64 kMillion = 1000000;
constexpr qint64 kThousandMillion = 1000000000;

} // namespace

int dialModeForMinute(int minute) {
    return minute % kDialModes + 1;
}

QString dialValueText(qint64 value) {
    if (value >= kThousandMillion)
        return QString::number(value / kThousandMillion) + u'G';
    if (value >= kMillion)
        return QString::number(value / kMillion) + u'M';
    if (value >= kThousand)
        return QString::number(value / kThousand) + u'K';
    return QString::number(value);
}

qint64 dynamicIq(qint64 won, qint64 lost) {
    const qint64 all = won + lost;
    if (all <= 0)
        return 0;
    // Rounded to the nearest, halves up: (2 × 100 × lost + all) / (2 × all).
    return (200 * lost + all) / (2 * all);
}

QString dialNoConnectSuffix(int mode) {
    switch (mode) {
    case 7:
        return QStringLiteral(" NO CONNECT");
    case 1:
    case 2:
    case 6:
        return QStringLiteral(": NO CONNECT");
    default:
        return QStringLiteral("NO CONNECT");
    }
}

ServiceDial::ServiceDial(service::ServiceClient& client, QObject* parent)
    : QObject(parent)
    , m_client(client) {}

DialIcon ServiceDial::icon() const {
    switch (m_mode) {
    case 4:
        return DialIcon::Android;
    case 5:
    case 7:
        return DialIcon::Account;
    case 6:
        return DialIcon::Qivs;
    default:
        return DialIcon::Windows;
    }
}

QString ServiceDial::label() const {
    if (m_mode == 1)
        return QStringLiteral("IQ");
    if (m_mode == 2)
        return QStringLiteral("D");
    return {};
}

void ServiceDial::show(int minute) {
    m_turnedAtMinute = minute;
    ask(dialModeForMinute(minute));
}

void ServiceDial::tick(int minute, int second) {
    if (second != 1 || minute == m_turnedAtMinute)
        return;
    show(minute);
}

void ServiceDial::ask(int mode) {
    // Mode 6 belongs to the logged-in account; without one the club's member count stands in.
    std::optional<QString> nick = m_nick ? m_nick() : std::nullopt;
    if (mode == 6 && !nick)
        mode = 7;
    m_mode = mode;
    m_value = QStringLiteral("00");
    m_waiting = true;
    const unsigned asked = ++m_asked;
    QPointer<ServiceDial> self(this);
    auto reply = [self, asked, mode](std::optional<qint64> value, const QString& hint) {
        if (self && self->m_asked == asked)
            self->answer(mode, value, hint);
    };
    switch (mode) {
    case 1:
    case 2:
        m_hint = Phrase(mode == 1 ? phrase_row::dynamicIq : phrase_row::worldGamesWithPc);
        m_client.ReadStatistics([reply, mode](std::optional<service::TQivStat> stat) {
            const QString hint = Phrase(mode == 1 ? phrase_row::dynamicIq : phrase_row::worldGamesWithPc);
            if (!stat)
                return reply(std::nullopt, hint);
            const qint64 value = mode == 1 ? dynamicIq(stat->StatX[2], stat->StatX[3]) : stat->StatX[0];
            reply(value, hint);
        });
        break;
    case 3:
    case 4:
    case 5: {
        const int gid = mode == 3   ? service::kGameWindows
                        : mode == 4 ? service::kGameAndroid
                                    : service::kGameAccount;
        const int row = mode == 3   ? phrase_row::bestWindowsPlayer
                        : mode == 4 ? phrase_row::bestAndroidPlayer
                                    : phrase_row::bestAccountPlayer;
        m_hint = Phrase(row);
        m_client.ReadWorldTable(gid, [reply, row](std::optional<service::WorldTable> table) {
            if (!table)
                return reply(std::nullopt, Phrase(row));
            const service::TQivRecord& leader = (*table)[0];
            const bool empty = leader.Nick == u"#";
            reply(empty ? 0 : leader.Score, Phrase(row) + (empty ? Phrase(phrase_row::no) : leader.Nick));
        });
        break;
    }
    case 6:
        m_hint = QStringLiteral("Qivs");
        m_client.ReadQivs(*nick, [reply](std::optional<int> qivs) {
            reply(qivs ? std::optional<qint64>(*qivs) : std::nullopt, QStringLiteral("Qivs"));
        });
        break;
    default:
        m_hint = Phrase(phrase_row::clubMembers);
        m_client.ReadClubMemberCount([reply](int count) {
            const QString hint = Phrase(phrase_row::clubMembers);
            if (count < 0)
                return reply(std::nullopt, hint);
            reply(count, hint + QString::number(count));
        });
        break;
    }
    emit changed();
}

void ServiceDial::answer(int mode, std::optional<qint64> value, const QString& hint) {
    m_waiting = false;
    if (value) {
        m_value = dialValueText(*value);
        m_hint = hint;
    } else {
        m_value = QStringLiteral("00");
        m_hint = hint + dialNoConnectSuffix(mode);
    }
    emit changed();
}

} // namespace vexlar::news
