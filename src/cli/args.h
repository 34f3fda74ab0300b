#pragma once
// Command-line words and options of the form --name value and --flag, checked strictly: an unknown option, a
// missing value or a value out of range is a usage error with a one-line message.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexlar::cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Args {
public:
    Args(int argc, char** argv, int first);

    bool flag(const std::string& name);
    std::optional<std::string> text(const std::string& name);
    std::optional<long long> integer(const std::string& name, long long min, long long max);
    std::optional<std::uint64_t> seed(const std::string& name);
    // A comma-separated list of exactly `count` integers within [min, max].
    std::optional<std::vector<int>> integers(const std::string& name, std::size_t count, int min, int max);
    // The next word that is not an option (a subcommand or a file name), in order.
    std::optional<std::string> word();
    // After all options and words were taken: anything left over is an error.
    void finish() const;

private:
    struct Item {
        std::string name;
        std::optional<std::string> value;
        bool used = false;
    };
    Item* find(const std::string& name);
    std::vector<Item> m_items;
    std::vector<std::string> m_words;
    std::size_t m_nextWord = 0;
};

long long parseInteger(const std::string& what, const std::string& text, long long min, long long max);

} // namespace vexlar::cli
