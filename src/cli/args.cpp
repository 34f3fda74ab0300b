/*
 * Splits the command line once into plain words and --options, then lets each command take its
 * options by name. Every accessor marks the option it reads as used, so finish, called after all
 * of them, can reject leftover words and options nobody asked for. Integers are parsed strictly
 * within a range, seeds as unsigned 64-bit numbers, and lists as a fixed count of comma-separated
 * integers.
 */
#include "args.h"

#include <cerrno>
#include <cstdlib>

namespace vexlar::cli {

Args::Args(int argc, char** argv, int first) {
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        // A word that does not start with -- stays a plain word, and so does "--" alone; "-5" is
        // therefore a word, not an option.
        if (word.rfind("--", 0) != 0 || word.size() < 3) {
            m_words.push_back(word);
            continue;
        }
        Item item{word.substr(2), std::nullopt};
        // --name=value splits at the first '='. Otherwise the next word becomes the value unless
        // it starts with --, so a flag followed by a plain word takes that word as its value, and
        // flag() later rejects it.
        if (const auto eq = item.name.find('='); eq != std::string::npos) {
            item.value = item.name.substr(eq + 1);
            item.name.resize(eq);
        } else if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
            item.value = argv[++i];
        }
        // Option names stay unique, which lets find return the first match.
        if (find(item.name))
            throw UsageError("option --" + item.name + " given twice");
        m_items.push_back(std::move(item));
    }
}

Args::Item* Args::find(const std::string& name) {
    for (Item& item : m_items)
        if (item.name == name)
            return &item;
    return nullptr;
}

bool Args::flag(const std::string& name) {
    Item* item = find(name);
    if (!item)
        return false;
    if (item->value)
        throw UsageError("option --" + name + " takes no value");
    item->used = true;
    return true;
}

std::optional<std::string> Args::text(const std::string& name) {
    Item* item = find(name);
    if (!item)
        return std::nullopt;
    if (!item->value)
        throw UsageError("option --" + name + " needs a value");
    item->used = true;
    return item->value;
}

long long parseInteger(const std::string& what, const std::string& text, long long min, long long max) {
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // strtoll skips leading blanks and stops at the first non-digit: "12x" leaves end at 'x' and
    // fails, and a value beyond long long sets ERANGE.
    if (text.empty() || *end != '\0' || errno == ERANGE)
        throw UsageError(what + " must be a whole number, not '" + text + "'");
    if (v < min || v > max)
        throw UsageError(what + " must be from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", not " + text);
    return v;
}

std::optional<long long> Args::integer(const std::string& name, long long min, long long max) {
    const auto t = text(name);
    if (!t)
        return std::nullopt;
    return parseInteger("--" + name, *t, min, max);
}

std::optional<std::uint64_t> Args::seed(const std::string& name) {
    const auto t = text(name);
    if (!t)
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(t->c_str(), &end, 10);
    // strtoull would wrap "-1" around to the largest value, so a leading '-' is rejected here.
    if (t->empty() || (*t)[0] == '-' || *end != '\0' || errno == ERANGE)
        throw UsageError("--" + name + " must be a whole number from 0 to 18446744073709551615, not '" + *t +
                         "'");
    return v;
}

std::optional<std::vector<int>> Args::integers(const std::string& name, std::size_t count, int min, int max) {
    const auto t = text(name);
    if (!t)
        return std::nullopt;
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = t->find(',', start);
        const std::string part =
            t->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // An empty part, as in "1,,2" or a trailing comma, fails in parseInteger. The count is
        // checked only after every part parses, so "1,2,3" where four values are needed reports 3.
        out.push_back(int(parseInteger("each value of --" + name, part, min, max)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (out.size() != count)
        throw UsageError("--" + name + " needs " + std::to_string(count) + " values, not " +
                         std::to_string(out.size()));
    return out;
}

std::optional<std::string> Args::word() {
    if (m_nextWord >= m_words.size())
        return std::nullopt;
    return m_words[m_nextWord++];
}

void Args::finish() const {
    // Leftover words are reported before unused options, and only the first of each.
    if (m_nextWord < m_words.size())
        throw UsageError("unexpected argument '" + m_words[m_nextWord] + "'");
    for (const Item& item : m_items)
        if (!item.used)
            throw UsageError("unknown option --" + item.name);
}

} // namespace vexlar::cli
