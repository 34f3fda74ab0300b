// The game service's reading of a request body: the form decoding and the choice and checks of the operation,
// for each of its scripts. Whatever the bytes, it answers an operation or a refusal.
#include "server/requests.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    using vexlar::service::Endpoint;
    const Endpoint endpoints[] = {Endpoint::Account, Endpoint::World, Endpoint::Statistics, Endpoint::Photo,
                                  Endpoint::Tournament};
    const Endpoint endpoint = endpoints[data[0] % std::size(endpoints)];
    const QByteArrayView body(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const auto parsed = vexlar::service::parseRequest(endpoint, body);
    if (const auto* request = std::get_if<vexlar::service::Request>(&parsed))
        for (const QByteArray& name : request->fields.names())
            (void)request->fields.text(name);
    return 0;
}
