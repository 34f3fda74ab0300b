/*
 * Finds out which operation a form post asks for from the set of field names it carries. A table
 * built once lists each operation's endpoint, its name, and the name and kind of each of its
 * fields. parseRequest keeps only the shapes of the request's endpoint and refuses any field none
 * of them knows. It then takes the first shape whose required fields are all present and that
 * knows every field sent. Last, it checks each value's form against that shape's field kind.
 */
#include "server/requests.h"

#include <algorithm>
#include <vector>

namespace vexlar::service {

namespace {

// Selects how formProblem checks a field's raw value.
enum class Kind {
    Text,    // at most kMaxText bytes
    Label,   // a marker field whose value means nothing ("label0=0"); short
    Integer, // parseFormInteger
    Decimal, // parseFormDecimal
    Base64,  // the photo's bytes; bounded by the body limit only
};

// Compared with the size of the raw value as it came from the form.
inline constexpr qsizetype kMaxText = 512;
inline constexpr qsizetype kMaxLabel = 16;

// An optional field may be missing, but if it is sent it still has to be a name the shape knows.
struct FieldShape {
    QByteArray name;
    Kind kind;
    bool optional = false;
};

// Several shapes can share one Operation, such as TakeSeat once per seat. name is what
// operationName returns.
struct OperationShape {
    Operation op;
    Endpoint endpoint;
    const char* name;
    std::vector<FieldShape> fields;
};

QByteArray prefixed(const char* name) {
    return QByteArray(kGamePrefix) + name;
}

// Builds fields stem+first .. stem+last, with the number zero-padded to width. For example, ("R",
// 1, 3, Text, 2) gives R01, R02, R03. With the default width of 1, numbers 1..12 give R1..R12 and
// are never cut, because rightJustified does not truncate.
std::vector<FieldShape> numbered(const char* stem, int first, int last, Kind kind, int width = 1) {
    std::vector<FieldShape> fields;
    for (int i = first; i <= last; ++i)
        fields.push_back({stem + QByteArray::number(i).rightJustified(width, '0'), kind});
    return fields;
}

// a is taken by value, so the caller's list is left as it was and the combined list is returned.
std::vector<FieldShape> joined(std::vector<FieldShape> a, const std::vector<FieldShape>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The table order matters because parseRequest takes the first shape that matches. It is built on
// the first call and kept for the life of the program.
const std::vector<OperationShape>& operations() {
    using K = Kind;
    using E = Endpoint;
    using O = Operation;
    // The registration's R01..R03 are text and R04..R06 are integers. ReadQivs marks pw optional,
    // so a Qivs read with or without a password matches that one shape.
    static std::vector<OperationShape> table = {
        {O::RegisterAccount, E::Account, "RegisterAccount",
         joined(joined({{"nick", K::Text},
                        {"pw", K::Text},
                        {"city", K::Text},
                        {"country1", K::Text},
                        {"country2", K::Text},
                        {"sex", K::Text},
                        {"email", K::Text},
                        {"dater", K::Text}},
                       numbered("R", 1, 3, K::Text, 2)),
                numbered("R", 4, 6, K::Integer, 2))},
        {O::ReadAccount,
         E::Account,
         "ReadAccount",
         {{"nick", K::Text}, {"pw", K::Text}, {"label0", K::Label}}},
        {O::ReadGameRecord,
         E::Account,
         "ReadGameRecord",
         {{"nick", K::Text}, {"pw", K::Text}, {prefixed("best"), K::Label}}},
        {O::SaveGameRecord,
         E::Account,
         "SaveGameRecord",
         {{"nick", K::Text},
          {"pw", K::Text},
          {prefixed("kon"), K::Integer},
          {prefixed("best"), K::Integer},
          {prefixed("rating"), K::Decimal},
          {prefixed("ses"), K::Integer},
          {prefixed("konl"), K::Integer},
          {prefixed("score"), K::Integer},
          {prefixed("R1"), K::Integer},
          {prefixed("R2"), K::Text}}},
        {O::ReadRatingPlace, E::Account, "ReadRatingPlace", {{prefixed("rating"), K::Decimal}}},
        {O::ReadClubMemberCount, E::Account, "ReadClubMemberCount", {{"label1", K::Label}}},
        {O::ReadClubTopTen, E::Account, "ReadClubTopTen", {{prefixed("kon"), K::Label}}},
        {O::ReadQivs,
         E::Account,
         "ReadQivs",
         {{"nick", K::Text}, {"labelqivread", K::Label}, {"pw", K::Text, true}}},
        {O::SaveQivs,
         E::Account,
         "SaveQivs",
         {{"nick", K::Text}, {"pw", K::Text}, {"labelqivsave", K::Label}, {"R04", K::Integer}}},
        {O::TransferQivs,
         E::Account,
         "TransferQivs",
         {{"nick", K::Text},
          {"pw", K::Text},
          {"labelqivtransfer", K::Label},
          {"to", K::Text},
          {"amount", K::Integer}}},
        {O::ReadContactInfo, E::Account, "ReadContactInfo", {{"nick", K::Text}, {"labelinforead", K::Label}}},
        {O::SaveContactInfo,
         E::Account,
         "SaveContactInfo",
         {{"nick", K::Text},
          {"pw", K::Text},
          {"labelinfosave", K::Label},
          {"namei", K::Text},
          {"name2", K::Text},
          {"about", K::Text},
          {"telephone", K::Text},
          {"emailo", K::Text},
          {"website", K::Text},
          {"skype", K::Text},
          {"ok", K::Text},
          {"vk", K::Text},
          {"telegram", K::Text},
          {"facebook", K::Text},
          {"twitter", K::Text},
          {"instagramm", K::Text},
          {"youtube", K::Text}}},
        {O::ReadWorldTable, E::World, "ReadWorldTable", {{"gid", K::Integer}}},
        {O::ReadWorldPlace,
         E::World,
         "ReadWorldPlace",
         {{"gid", K::Integer}, {"nick", K::Text}, {"city", K::Text}}},
        {O::ReadWorldGameCount, E::World, "ReadWorldGameCount", {{"rgid", K::Integer}}},
        {O::SubmitWorldResult,
         E::World,
         "SubmitWorldResult",
         {{"gid", K::Integer},
          {"nick", K::Text},
          {"city", K::Text},
          {"country", K::Text},
          {"score", K::Integer},
          {"R7", K::Text},
          {"R8", K::Text},
          {"R9", K::Text},
          {"R10", K::Text},
          {"pw", K::Text, true}}},
        {O::ReadStatistics, E::Statistics, "ReadStatistics", {{"gid", K::Integer}}},
        {O::ReportStart,
         E::Statistics,
         "ReportStart",
         {{"gid", K::Integer}, {"stat1", K::Integer}, {"stat2", K::Integer}}},
        {O::ReportLike,
         E::Statistics,
         "ReportLike",
         {{"gid", K::Integer}, {"stat3", K::Integer}, {"stat4", K::Text}}},
        {O::ReportGame, E::Statistics, "ReportGame",
         joined({{"gid", K::Integer}}, numbered("R", 1, 12, K::Integer))},
        {O::UploadPhoto, E::Photo, "UploadPhoto", {{"nick", K::Text}, {"pw", K::Text}, {"jpeg", K::Base64}}},
        {O::ReadTables, E::Tournament, "ReadTables", {{"readtable410", K::Integer}, {"gid", K::Integer}}},
        {O::ReadServerInfo,
         E::Tournament,
         "ReadServerInfo",
         {{"serverinforead", K::Label}, {"gid", K::Integer}}},
        {O::ReadTournamentRating,
         E::Tournament,
         "ReadTournamentRating",
         {{"readrating69", K::Label}, {"nick", K::Text}}},
    };
    // The seat's and the kind's own field names: one shape for each seat and each kind.
    static const bool tournamentShapes = [] {
        // Each seat gets its own field names by adding the seat digit, for example "client4on" +
        // '2' gives "client4on2". gid, num and can are the same for every seat. A request that
        // mixes two seats' fields matches no shape, because each shape knows one seat only.
        for (char seat = '1'; seat <= '4'; ++seat) {
            const auto at = [seat](const char* stem) { return stem + QByteArray(1, seat); };
            table.push_back({O::TakeSeat,
                             E::Tournament,
                             "TakeSeat",
                             {{at("client4on"), K::Label},
                              {"gid", K::Integer},
                              {"num", K::Integer},
                              {"can", K::Integer},
                              {at("nick"), K::Text},
                              {at("score"), K::Integer},
                              {at("kon"), K::Integer},
                              {at("rating"), K::Integer},
                              {at("country"), K::Text},
                              {at("city"), K::Text},
                              {at("sex"), K::Text},
                              {at("ip"), K::Text},
                              {at("pw"), K::Text}}});
            table.push_back({O::ReadClient,
                             E::Tournament,
                             "ReadClient",
                             {{at("readclient"), K::Label}, {"gid", K::Integer}, {"num", K::Integer}}});
        }
        // Each kind letter goes into the marker field's name, for example 'r' gives "top10r69" and
        // "placer69". The place request also carries that kind's value field.
        const std::pair<char, const char*> kinds[] = {{'s', "score1"}, {'r', "rating1"}, {'k', "kon1"}};
        for (const auto& [kind, valueField] : kinds) {
            // The kind-specific marker plus nick, one shape per kind.
            table.push_back({O::ReadTournamentTopTen,
                             E::Tournament,
                             "ReadTournamentTopTen",
                             {{"top10" + QByteArray(1, kind) + "69", K::Label}, {"nick", K::Text}}});
            // The kind-specific marker plus that kind's decimal value field, one shape per kind.
            table.push_back({O::ReadTournamentPlace,
                             E::Tournament,
                             "ReadTournamentPlace",
                             {{"place" + QByteArray(1, kind) + "69", K::Label}, {valueField, K::Decimal}}});
        }
        // The lambda returns true only so that a static initializer runs it once; after that, no
        // call appends again.
        return true;
    }();
    (void)tournamentShapes;
    return table;
}

// A linear search; gives nullptr when the shape has no field of that name.
const FieldShape* findField(const OperationShape& shape, const QByteArray& name) {
    const auto it = std::find_if(shape.fields.begin(), shape.fields.end(),
                                 [&](const FieldShape& field) { return field.name == name; });
    return it == shape.fields.end() ? nullptr : &*it;
}

// Both conditions must hold: every required field is present, and every field sent is one the
// shape knows. A ReadQivs post without pw still matches; adding any extra field stops the match.
bool matches(const OperationShape& shape, const FormFields& fields) {
    for (const FieldShape& field : shape.fields)
        if (!field.optional && !fields.has(field.name))
            return false;
    const QList<QByteArray> names = fields.names();
    return std::all_of(names.begin(), names.end(),
                       [&](const QByteArray& name) { return findField(shape, name); });
}

// Gives the first problem with one value, or nothing if the value has the right form. Base64
// values are not checked here and are bounded only by the body limit. The message only ever names
// a field the shape knows.
std::optional<QByteArray> formProblem(const FieldShape& field, const QByteArray& value) {
    switch (field.kind) {
    case Kind::Text:
        if (value.size() > kMaxText)
            return "a value too long: " + field.name;
        break;
    case Kind::Label:
        if (value.size() > kMaxLabel)
            return "a value too long: " + field.name;
        break;
    case Kind::Integer:
        if (!parseFormInteger(value))
            return "a malformed number: " + field.name;
        break;
    case Kind::Decimal:
        if (!parseFormDecimal(value))
            return "a malformed number: " + field.name;
        break;
    case Kind::Base64:
        break;
    }
    return std::nullopt;
}

} // namespace

std::variant<Request, BadRequest> parseRequest(Endpoint endpoint, QByteArrayView body) {
    // A form that does not decode becomes a BadRequest carrying the decoder's own message.
    auto decoded = decodeForm(body);
    if (const auto* error = std::get_if<FormError>(&decoded))
        return BadRequest{error->message};
    FormFields& fields = std::get<FormFields>(decoded);

    // Only this endpoint's shapes count, so a field name that belongs to another endpoint is
    // unknown here.
    std::vector<const OperationShape*> ofEndpoint;
    for (const OperationShape& shape : operations())
        if (shape.endpoint == endpoint)
            ofEndpoint.push_back(&shape);
    // The unknown-name check comes before matching, so the reply can name the field that was
    // wrong. The name is cut to 40 bytes and percent-encoded, which keeps the message short and
    // printable.
    for (const QByteArray& name : fields.names()) {
        const bool known = std::any_of(ofEndpoint.begin(), ofEndpoint.end(),
                                       [&](const OperationShape* shape) { return findField(*shape, name); });
        if (!known)
            return BadRequest{"an unknown field: " + name.left(40).toPercentEncoding()};
    }
    // When more than one shape matches, the one earlier in the table wins.
    const auto shape =
        std::find_if(ofEndpoint.begin(), ofEndpoint.end(),
                     [&](const OperationShape* candidate) { return matches(*candidate, fields); });
    if (shape == ofEndpoint.end())
        return BadRequest{"no operation takes these fields"};
    // findField cannot give null here, because matches already required every sent name to be
    // known.
    for (const QByteArray& name : fields.names())
        if (const std::optional<QByteArray> problem =
                formProblem(*findField(**shape, name), fields.raw(name)))
            return BadRequest{*problem};
    // The world server's R10 arrives with a "*" after its value, the end mark of the record.
    if ((*shape)->op == Operation::SubmitWorldResult && fields.raw("R10").endsWith('*'))
        fields.set("R10", fields.raw("R10").chopped(1));
    return Request{(*shape)->op, std::move(fields)};
}

// Returns the name of the first shape with that operation, or "?" if there is none.
const char* operationName(Operation op) {
    for (const OperationShape& shape : operations())
        if (shape.op == op)
            return shape.name;
    return "?";
}

} // namespace vexlar::service
