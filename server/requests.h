#pragma once
// What a post to one of the service's scripts asks for. The scripts take no operation name: the set of fields
// a request carries says which operation it is (a registration carries nick, pw, city, ...; a Qivs read
// carries nick and "labelqivread"). Parsing a request finds that operation and checks the form of every
// field (known name, number fields numbers, lengths); whether the values make sense is the operation's own
// check, answered with the refusal marker.

#include "net/service/service_records.h"
#include "server/form.h"

#include <QByteArray>
#include <variant>

namespace vexlar::service {

enum class Endpoint { Account, World, Statistics, Photo, Tournament };

enum class Operation {
    RegisterAccount,
    ReadAccount,
    ReadGameRecord,
    SaveGameRecord,
    ReadRatingPlace,
    ReadClubMemberCount,
    ReadClubTopTen,
    ReadQivs,
    SaveQivs,
    TransferQivs,
    ReadContactInfo,
    SaveContactInfo,
    ReadWorldTable,
    ReadWorldPlace,
    ReadWorldGameCount,
    SubmitWorldResult,
    ReadStatistics,
    ReportStart,
    ReportLike,
    ReportGame,
    UploadPhoto,
    ReadTables,
    ReadServerInfo,
    TakeSeat,
    ReadClient,
    ReadTournamentRating,
    ReadTournamentTopTen,
    ReadTournamentPlace,
};

// Body limits: every script 64 KiB, the photo upload 1 MiB.
inline constexpr qint64 kMaxBody = 64 * 1024;
inline constexpr qint64 kMaxPhotoBody = 1024 * 1024;

struct Request {
    Operation op;
    FormFields fields;
};

// A request refused as malformed: HTTP 400 with this short text.
struct BadRequest {
    QByteArray message;
};

std::variant<Request, BadRequest> parseRequest(Endpoint endpoint, QByteArrayView body);

const char* operationName(Operation op);

} // namespace vexlar::service
