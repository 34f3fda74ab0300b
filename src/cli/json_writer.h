#pragma once
// A small JSON writer that keeps keys in the order they are written, for the command-line tool's output.

#include <string>
#include <string_view>
#include <vector>

namespace vexlar::cli {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(long long v);
    JsonWriter& value(int v) { return value(static_cast<long long>(v)); }
    JsonWriter& value(double v); // three decimals
    // A number with up to `digits` significant digits (ratings that must come back exactly).
    JsonWriter& precise(double v, int digits = 15);
    JsonWriter& value(std::string_view s);
    JsonWriter& value(bool b);
    JsonWriter& null();
    template <class Range> JsonWriter& array(const Range& values) {
        beginArray();
        for (const auto& v : values)
            value(v);
        return endArray();
    }
    const std::string& str() const { return m_out; }

private:
    void separate();
    std::string m_out;
    std::vector<bool> m_first; // per open container: no element written yet
    bool m_afterKey = false;
};

} // namespace vexlar::cli
