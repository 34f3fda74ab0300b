/*
 * Wraps libsodium's password hashing: start the library once, hash a password into a
 * self-describing string, and verify a password against such a string.
 */
#include "server/passwords.h"

#include <sodium.h>

namespace vexlar::service {

bool initPasswords() {
    return sodium_init() >= 0;
}

QByteArray hashPassword(QByteArrayView password, PasswordCost cost) {
    // A zero limit falls back to libsodium's interactive limit.
    const unsigned long long ops = cost.operations ? cost.operations : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const std::size_t mem = cost.memory ? cost.memory : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), static_cast<unsigned long long>(password.size()), ops, mem) !=
        0)
        return {};
    return QByteArray(out);
}

bool verifyPassword(QByteArrayView stored, QByteArrayView password) {
    // The copy ends in a NUL byte, which the C-string verify call needs.
    const QByteArray terminated = stored.toByteArray();
    return crypto_pwhash_str_verify(terminated.constData(), password.data(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

} // namespace vexlar::service
