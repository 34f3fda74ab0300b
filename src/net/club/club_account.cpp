#include "net/club/club_account.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/club/user_file.h"
#include "net/service/account_rating.h"

#include <QDate>
#include <QFile>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>

namespace vexlar::club {

namespace {

// The text the world-table and account windows show for any failed exchange.
const QString kNoConnect = QStringLiteral("No Connect!");

bool atLeastPartly(FieldCheck check) {
    return check != FieldCheck::Invalid;
}

// A logged-out account's fields: a new member from Russia.
service::TQivUser newAccountDefaults() {
    service::TQivUser user;
    user.Country2 = QStringLiteral("1-001");
    user.Country1 = QStringLiteral("Russia");
    user.Sex = u'M';
    user.DateR = QStringLiteral("00.00.0000");
    return user;
}

FinishedAccountGame saveFailed() {
    FinishedAccountGame failed;
    failed.status = FinishedAccountGame::Status::SaveFailed;
    return failed;
}

} // namespace

AccountButtons accountButtons(AccountState state, const AccountFieldChecks& c) {
    const bool out = state == AccountState::LoggedOut;
    AccountButtons buttons;
    buttons.create = out && atLeastPartly(c.nick) && atLeastPartly(c.city) &&
                     c.password == FieldCheck::Valid && c.email == FieldCheck::Valid;
    buttons.logInOut = !out || (c.nick == FieldCheck::Valid && c.password == FieldCheck::Valid);
    return buttons;
}

AccountFieldChecks checkAccountFields(const QString& nick, const QString& password, const QString& city,
                                      const QString& email) {
    return {checkAccountField(AccountField::Nick, nick), checkAccountField(AccountField::Password, password),
            checkAccountField(AccountField::City, city), checkAccountField(AccountField::EMail, email)};
}

std::optional<QString> transferRefusal(int amount, int balance) {
    if (amount > balance)
        return Phrase(phrase_row::notEnoughQivs);
    if (amount <= 0)
        return Phrase(phrase_row::emptyTransfer);
    return std::nullopt;
}

QString transferMessage(service::TransferOutcome outcome) {
    using O = service::TransferOutcome;
    switch (outcome) {
    case O::Done:
        return Phrase(phrase_row::transferDone);
    case O::TooLittle:
        return Phrase(phrase_row::notEnoughQivs);
    case O::UnknownNick:
        return Phrase(phrase_row::noSuchMember);
    case O::Refused:
        return Phrase(phrase_row::emptyTransfer);
    case O::LoginFailed:
    case O::NoConnect:
        break;
    }
    return kNoConnect;
}

QString transferQuestion(const QString& recipient, int amount) {
    return Phrase(phrase_row::confirmTransfer) + QStringLiteral(" \"") + recipient + QStringLiteral("\" ") +
           QString::number(amount) + u' ' + Phrase(phrase_row::qivs) + u'?';
}

TopUp topUp(const QString& nick, const QUrl& serviceBase) {
    TopUp out;
    out.clipboard = nick + u'#' + Phrase(phrase_row::refill);
    out.message = Phrase(phrase_row::paymentComment) + u'\n' + Phrase(phrase_row::qivsCreditedLater);
    out.page = serviceBase;
    out.page.setPath(serviceBase.path().chopped(serviceBase.path().endsWith(u'/') ? 1 : 0) +
                     QStringLiteral("/club/pay"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("amount"), QString::number(kTopUpAmount));
    out.page.setQuery(query);
    return out;
}

ClubAccount::ClubAccount(service::ServiceClient& service, const QString& userFile, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_userFile(userFile)
    , m_user(newAccountDefaults()) {}

ClubAccount::Login ClubAccount::login() const {
    if (!loggedIn())
        return {};
    return {m_state, m_user.Nick, m_user.Pw};
}

QString ClubAccount::leaderNick() const {
    if (!m_topTen || m_topTen->front().Nick.isEmpty())
        return {};
    return m_topTen->front().Nick;
}

QChar ClubAccount::leaderSex() const {
    return m_topTen ? m_topTen->front().Sex : QChar(u'M');
}

bool ClubAccount::userFileExists() const {
    return QFile::exists(m_userFile);
}

template <class T> service::Done<T> ClubAccount::windowReply(service::Done<T> done) {
    if (m_busy++ == 0)
        emit busyChanged(true);
    return [this, generation = m_generation, done = std::move(done)](T value) {
        if (generation != m_generation)
            return;
        // The reply's own follow-up requests count before this one stops counting: "not busy" comes once
        // everything it set off has answered.
        done(std::move(value));
        if (generation == m_generation && --m_busy == 0)
            emit busyChanged(false);
    };
}

void ClubAccount::dropWindowReplies() {
    ++m_generation;
    if (m_busy > 0) {
        m_busy = 0;
        emit busyChanged(false);
    }
}

void ClubAccount::setState(AccountState state) {
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
    emit changed();
}

void ClubAccount::setFields(const service::TQivUser& fields) {
    if (loggedIn())
        return;
    m_user = fields;
}

void ClubAccount::autoLogin() {
    const auto file = readUserFile(m_userFile);
    if (!file)
        return;
    // Quiet: a failed login leaves the program logged out without a word, and a window's closing does not
    // drop it.
    m_service.ReadAccount(file->nick, file->password, [this](std::optional<service::TQivUser> user) {
        if (!user || loggedIn())
            return;
        m_user = *user;
        m_user.PwC = scramblePassword(m_user.Pw);
        setState(AccountState::LoggedIn);
        refreshGameRecord();
        refreshQivs();
    });
}

void ClubAccount::createAccount(bool playForRating) {
    if (loggedIn())
        return;
    service::TQivUser user = m_user;
    user.DateR = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    user.R01 = user.R02 = user.R03 = QStringLiteral("xxx");
    user.R04 = user.R05 = user.R06 = 0;
    m_service.RegisterAccount(user, windowReply<service::RegisterResult>(
                                        [this, user, playForRating](service::RegisterResult result) {
                                            switch (result) {
                                            case service::RegisterResult::Created:
                                                m_user = user;
                                                m_user.PwC = scramblePassword(user.Pw);
                                                emit message(Phrase(phrase_row::accountCreated));
                                                afterLogIn(playForRating);
                                                return;
                                            case service::RegisterResult::NickTaken:
                                                emit message(Phrase(phrase_row::nickTaken));
                                                break;
                                            case service::RegisterResult::Failed:
                                                emit message(Phrase(phrase_row::couldNotCreateAccount));
                                                break;
                                            }
                                            m_user.DateR = QStringLiteral("00.00.0000");
                                            emit changed();
                                        }));
}

void ClubAccount::logIn(const QString& nick, const QString& password, bool playForRating) {
    if (loggedIn())
        return;
    m_service.ReadAccount(nick, password,
                          windowReply<std::optional<service::TQivUser>>(
                              [this, playForRating](std::optional<service::TQivUser> user) {
                                  if (!user) {
                                      emit message(Phrase(phrase_row::loginFailed));
                                      return;
                                  }
                                  m_user = *user;
                                  m_user.PwC = scramblePassword(m_user.Pw);
                                  afterLogIn(playForRating);
                              }));
}

void ClubAccount::afterLogIn(bool playForRating) {
    setState(playForRating ? AccountState::PlayingForRating : AccountState::LoggedIn);
    refresh();
    refreshQivs();
}

void ClubAccount::logOut() {
    if (!loggedIn())
        return;
    // The fields stay as they were typed; the balance and what was read for the account go.
    m_user.R04 = m_user.R05 = m_user.R06 = 0;
    m_game.reset();
    m_place = -1;
    m_ownPhoto.clear();
    setState(AccountState::LoggedOut);
}

void ClubAccount::setPlayForRating(bool play) {
    if (!loggedIn())
        return;
    setState(play ? AccountState::PlayingForRating : AccountState::LoggedIn);
}

void ClubAccount::leaveRatingPlay() {
    if (m_state == AccountState::PlayingForRating)
        setState(AccountState::LoggedIn);
}

void ClubAccount::refresh() {
    refreshTopTen();
    m_service.ReadClubMemberCount(windowReply<int>([this](int count) {
        m_members = count;
        emit changed();
    }));
    if (!loggedIn())
        return;
    refreshGameRecord();
    refreshPhotos();
    m_service.ReadContactInfo(m_user.Nick, windowReply<std::optional<service::TInfo14>>(
                                               [this](std::optional<service::TInfo14> info) {
                                                   if (info && loggedIn()) {
                                                       m_user.Info = *info;
                                                       emit changed();
                                                   }
                                               }));
}

void ClubAccount::refreshGameRecord() {
    if (!loggedIn())
        return;
    m_service.ReadGameRecord(
        m_user.Nick, m_user.Pw,
        windowReply<std::optional<service::TQivGame>>([this](std::optional<service::TQivGame> game) {
            m_game = game;
            emit changed();
            if (!game)
                return;
            m_service.ReadRatingPlace(game->Rating, windowReply<int>([this](int place) {
                                          m_place = place;
                                          if (m_game)
                                              m_game->Place = place;
                                          emit changed();
                                      }));
        }));
}

void ClubAccount::refreshTopTen() {
    m_service.ReadClubTopTen(
        windowReply<std::optional<service::ClubTopTen>>([this](std::optional<service::ClubTopTen> top) {
            if (!top)
                return;
            m_topTen = top;
            emit changed();
            const QString leader = leaderNick();
            if (leader.isEmpty())
                return;
            m_service.ReadContactInfo(leader, windowReply<std::optional<service::TInfo14>>(
                                                  [this](std::optional<service::TInfo14> info) {
                                                      m_leaderInfo = info.value_or(service::TInfo14{});
                                                      emit changed();
                                                  }));
            m_service.DownloadPhoto(
                leader, windowReply<std::optional<QByteArray>>([this](std::optional<QByteArray> photo) {
                    m_leaderPhoto = photo.value_or(QByteArray());
                    emit changed();
                }));
        }));
}

void ClubAccount::refreshQivs() {
    if (!loggedIn())
        return;
    m_service.ReadQivs(m_user.Nick, windowReply<std::optional<int>>([this](std::optional<int> balance) {
                           if (!balance || !loggedIn())
                               return;
                           m_user.R04 = *balance;
                           emit changed();
                       }));
}

void ClubAccount::refreshPhotos() {
    if (!loggedIn())
        return;
    m_service.DownloadPhoto(m_user.Nick,
                            windowReply<std::optional<QByteArray>>([this](std::optional<QByteArray> photo) {
                                if (!loggedIn())
                                    return;
                                m_ownPhoto = photo.value_or(QByteArray());
                                emit changed();
                            }));
}

bool ClubAccount::writeUserFile() {
    if (!loggedIn())
        return false;
    const bool written = club::writeUserFile(m_userFile, m_user.Nick, m_user.Pw);
    emit changed();
    return written;
}

bool ClubAccount::deleteUserFile() {
    const bool removed = QFile::remove(m_userFile);
    emit changed();
    return removed;
}

void ClubAccount::transfer(const QString& recipient, int amount) {
    if (!loggedIn())
        return;
    if (const auto refusal = transferRefusal(amount, m_user.R04)) {
        emit message(*refusal);
        return;
    }
    m_service.TransferQivs(m_user.Nick, m_user.Pw, recipient, amount,
                           windowReply<service::TransferResult>([this](service::TransferResult result) {
                               if (result.outcome == service::TransferOutcome::Done && loggedIn()) {
                                   m_user.R04 = result.balance;
                                   emit changed();
                               }
                               emit message(transferMessage(result.outcome));
                           }));
}

void ClubAccount::saveContactInfo(const service::TInfo14& info) {
    if (!loggedIn())
        return;
    m_service.SaveContactInfo(m_user.Nick, m_user.Pw, info, windowReply<bool>([this](bool saved) {
                                  if (!saved)
                                      emit message(kNoConnect);
                              }));
    m_service.ReadContactInfo(m_user.Nick, windowReply<std::optional<service::TInfo14>>(
                                               [this](std::optional<service::TInfo14> read) {
                                                   if (read && loggedIn()) {
                                                       m_user.Info = *read;
                                                       emit changed();
                                                   }
                                               }));
}

void ClubAccount::uploadPhoto(const QByteArray& jpeg, service::Done<bool> done) {
    if (!loggedIn()) {
        done(false);
        return;
    }
    m_service.UploadPhoto(m_user.Nick, m_user.Pw, jpeg, windowReply<bool>([this, done](bool stored) {
                              if (!stored)
                                  emit message(kNoConnect);
                              else
                                  refreshPhotos();
                              done(stored);
                          }));
}

// --- Games for the global rating -------------------------------------------------------------------------

void ClubAccount::setRetryPauses(int firstMs, int secondMs) {
    m_retryPausesMs = {firstMs, secondMs};
}

void ClubAccount::startAccountGame(int games, service::Done<bool> done) {
    m_startGames = std::clamp(games, 1, service::kAccountCycle);
    m_startDone = std::move(done);
    tryRegister(1);
}

void ClubAccount::tryRegister(int attempt) {
    const auto failed = [this, attempt] {
        emit registrationFailed();
        if (attempt < 3) {
            QTimer::singleShot(m_retryPausesMs[attempt - 1], this,
                               [this, attempt] { tryRegister(attempt + 1); });
            return;
        }
        setState(AccountState::LoggedOut);
        emit message(Phrase(phrase_row::couldNotConnect));
        if (auto done = std::exchange(m_startDone, nullptr))
            done(false);
    };
    if (!loggedIn()) {
        setState(AccountState::LoggedOut);
        if (auto done = std::exchange(m_startDone, nullptr))
            done(false);
        return;
    }
    const QString nick = m_user.Nick, pw = m_user.Pw;
    m_service.ReadGameRecord(nick, pw, [this, nick, pw, failed](std::optional<service::TQivGame> read) {
        if (!read) {
            failed();
            return;
        }
        const service::TQivGame started = service::startAccountGame(*read, m_startGames);
        m_service.SaveGameRecord(nick, pw, started, [this, read = *read, failed](bool saved) {
            if (!saved) {
                // The record kept in memory stays as it was read.
                m_game = read;
                failed();
                return;
            }
            m_game = read;
            m_accountGames = m_startGames;
            emit changed();
            if (auto done = std::exchange(m_startDone, nullptr))
                done(true);
        });
    });
}

void ClubAccount::finishAccountGame(int result, service::Done<FinishedAccountGame> done) {
    if (!loggedIn()) {
        done(saveFailed());
        return;
    }
    m_service.ReadGameRecord(
        m_user.Nick, m_user.Pw, [this, result, done](std::optional<service::TQivGame> provisional) {
            if (!provisional) {
                done(saveFailed());
                return;
            }
            const int games = m_accountGames;
            const service::TQivGame next =
                service::finishAccountGame(*provisional, games, result, provisional->Score + result);
            const bool complete = service::completesCycle(*provisional, games);
            const int cycleScore = provisional->Score + result;
            m_service.SaveGameRecord(m_user.Nick, m_user.Pw, next,
                                     [this, next, complete, cycleScore, done](bool saved) {
                                         if (!saved) {
                                             done(saveFailed());
                                             return;
                                         }
                                         m_game = next;
                                         emit changed();
                                         if (!complete) {
                                             FinishedAccountGame stored;
                                             stored.record = next;
                                             done(stored);
                                             return;
                                         }
                                         reportCycle(cycleScore, done);
                                     });
        });
}

void ClubAccount::reportCycle(int cycleScore, service::Done<FinishedAccountGame> done) {
    service::WorldSubmission submission;
    submission.gid = service::kGameAccount;
    submission.nick = m_user.Nick;
    submission.city = m_user.City;
    submission.country = m_user.Country1;
    submission.sex = QString(m_user.Sex);
    submission.score = cycleScore;
    submission.pw = m_user.Pw;
    m_service.SubmitWorldResult(submission, [this, cycleScore, done](int place) {
        FinishedAccountGame finished;
        finished.record = m_game.value_or(service::TQivGame{});
        finished.cycleComplete = true;
        finished.cycleScore = cycleScore;
        if (place < 1) {
            finished.status = FinishedAccountGame::Status::ReportFailed;
            done(finished);
            return;
        }
        finished.place = place;
        finished.reward = service::cycleReward(place);
        // The service paid the reward with the save: the balance is read again.
        refreshQivs();
        done(finished);
    });
}

} // namespace vexlar::club
