/*
 * Streams JSON text into one string as calls arrive, without building a tree. A stack of
 * first-element flags, one for each open object or array, decides where commas go. A flag set by
 * key suppresses the comma before that key's value. Callers must balance every begin with an end
 * and put a key before each value inside an object.
 */
#include "json_writer.h"

#include <cmath>
#include <cstdio>

namespace vexlar::cli {

// For example, beginObject, key("a"), value(1), key("b"), value(2), endObject gives {"a":1,"b":2}.
// The comma goes only before the second key, and never before a value that follows a key.
void JsonWriter::separate() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_first.empty()) {
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    m_out += '{';
    m_first.push_back(true);
    return *this;
}

// No separate call is made here, because a closing bracket never needs a comma; each end must
// match an earlier begin so that the stack has an entry to pop.
JsonWriter& JsonWriter::endObject() {
    m_out += '}';
    m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    m_out += '[';
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    m_out += ']';
    m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // The name is written through value, so it gets the same quoting and escaping as any other
    // string.
    value(name);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(long long v) {
    separate();
    m_out += std::to_string(v);
    return *this;
}

JsonWriter& JsonWriter::value(double v) {
    separate();
    if (!std::isfinite(v)) {
        m_out += "null";
        return *this;
    }
    char buf[32];
    // Uses fixed three decimals; for example, 1.5 becomes 1.500 and 2.0004 becomes 2.000.
    std::snprintf(buf, sizeof buf, "%.3f", v);
    m_out += buf;
    return *this;
}

JsonWriter& JsonWriter::precise(double v, int digits) {
    separate();
    if (!std::isfinite(v)) {
        m_out += "null";
        return *this;
    }
    char buf[40];
    // %g drops trailing zeros; with 15 digits, 1532.25 stays 1532.25 and 1e20 becomes 1e+20.
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    m_out += buf;
    return *this;
}

JsonWriter& JsonWriter::value(bool b) {
    separate();
    m_out += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    m_out += "null";
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
    separate();
    m_out += '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_out += '\\';
            m_out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            m_out += buf;
        } else {
            m_out += c;
        }
    }
    m_out += '"';
    return *this;
}

} // namespace vexlar::cli
