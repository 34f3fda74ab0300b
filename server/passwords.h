#pragma once
// Passwords are kept only as libsodium's Argon2id strings (algorithm, limits, salt and hash in one text), so
// a stolen database gives no password away. The limits are the interactive ones unless the operator lowers
// them (tests do, to keep hundreds of logins quick); a stored string carries its own limits, so it verifies
// whatever the current setting is.

#include <QByteArray>
#include <cstddef>

namespace vexlar::service {

struct PasswordCost {
    unsigned long long operations; // 0: libsodium's interactive limit
    std::size_t memory;            // bytes; 0: libsodium's interactive limit
};

// Sets libsodium up; false when it cannot run here. Call once before anything else of this file.
bool initPasswords();

// The string to store, or an empty array when hashing failed (out of memory).
QByteArray hashPassword(QByteArrayView password, PasswordCost cost);
bool verifyPassword(QByteArrayView stored, QByteArrayView password);

} // namespace vexlar::service
