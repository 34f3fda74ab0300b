/*
 * Runs vexlar4-cli: run looks up the first argument in a table of subcommands, wraps the rest in
 * Args and calls the command, which writes its result to out. A usage error prints one line on err
 * and gives exit status 2; any other exception gives 1. Two commands live here. score checks
 * orders and tricks against the deal's card count and prints raw and relative points. deal
 * shuffles a deck and prints it together with each seat's hand.
 */
#include "cli.h"

#include "ai_commands.h"
#include "args.h"
#include "calendar_command.h"
#include "engine/deal.h"
#include "engine/rules.h"
#include "file_commands.h"
#include "game_json.h"
#include "json_writer.h"
#include "service_command.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <ostream>

namespace vexlar::cli {
namespace {

const char* const kUsage =
    "usage: vexlar4-cli "
    "score|deal|play|match|order|solve|choose|positions|bench|history|players|options|calendar|"
    "service "
    "[options]";

// score --orders a,b,c,d --tricks a,b,c,d [--deal N] [--double-dark]
int scoreCommand(Args& args, std::ostream& out) {
    const auto orders = args.integers("orders", 4, 0, kMaxHand);
    const auto tricks = args.integers("tricks", 4, 0, kMaxHand);
    // Without --deal the deal number is 1.
    const int dealNo = int(args.integer("deal", 1, kDealsPerGame).value_or(1));
    const bool doubleDark = args.flag("double-dark");
    args.finish();
    if (!orders || !tricks)
        throw UsageError("score needs --orders and --tricks, four numbers each");
    // PerSeat is read below by seats 1 to kSeatCount.
    PerSeat<int> o{(*orders)[0], (*orders)[1], (*orders)[2], (*orders)[3]};
    PerSeat<int> t{(*tricks)[0], (*tricks)[1], (*tricks)[2], (*tricks)[3]};
    // Every card of the deal makes one trick, and nobody orders more tricks than he holds cards.
    const int cards = cardsInDeal(dealNo);
    // Example: a deal of 9 cards accepts tricks 3,2,4,0 but not 3,2,4,1, which sums to 10.
    const int trickSum = t[1] + t[2] + t[3] + t[4];
    if (trickSum != cards)
        throw UsageError("--tricks add up to " + std::to_string(trickSum) + ", but deal " +
                         std::to_string(dealNo) + " has " + std::to_string(cards) + " tricks");
    for (Seat s = 1; s <= kSeatCount; ++s)
        if (o[s] > cards)
            throw UsageError("--orders: deal " + std::to_string(dealNo) + " has " + std::to_string(cards) +
                             " cards, no order can be above that");
    const DealPoints points = scoreDealPoints(o, t, dealNo, doubleDark);
    JsonWriter json;
    json.beginObject().key("raw");
    writeSeats(json, points.raw);
    json.key("relative");
    writeSeats(json, points.relative);
    json.endObject();
    out << json.str() << '\n';
    return 0;
}

// deal --games-played G --deal N [--seed S]
int dealCommand(Args& args, std::ostream& out) {
    const auto gamesPlayed = args.integer("games-played", 0, 1'000'000'000);
    const auto dealNo = args.integer("deal", 1, kDealsPerGame);
    const auto seed = args.seed("seed");
    args.finish();
    if (!gamesPlayed || !dealNo)
        throw UsageError("deal needs --games-played and --deal");
    Random random = makeRandom(seed);
    const Deck deck = shuffleDeck(random);
    const int n = cardsInDeal(int(*dealNo));
    JsonWriter json;
    // --games-played is used only here, together with the deal number, to pick firstSeat.
    json.beginObject().key("firstSeat").value(firstSeatAgainstComputer(int(*gamesPlayed), int(*dealNo)));
    json.key("deck").beginArray();
    for (Card c : deck)
        json.value(c.ascii());
    json.endArray().key("hands").beginArray();
    // Every seat's hand is cut from the same deck with the deal's card count n.
    for (Seat s = 1; s <= kSeatCount; ++s)
        writeHand(json, dealtHand(deck, s, n));
    json.endArray().endObject();
    out << json.str() << '\n';
    return 0;
}

} // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run(args, std::cin, out, err);
}

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    // The table's function type takes only Args and out. solve and choose also read input, and
    // solve writes to err, so both are wrapped in lambdas that capture those streams by reference;
    // the map lives only for this call.
    const std::map<std::string, std::function<int(Args&, std::ostream&)>> commands{
        {"score", scoreCommand},
        {"deal", dealCommand},
        {"play", playCommand},
        {"match", matchCommand},
        {"order", orderCommand},
        {"solve", [&in, &err](Args& a, std::ostream& o) { return solveCommand(a, in, o, err); }},
        {"choose", [&in](Args& a, std::ostream& o) { return chooseCommand(a, in, o); }},
        {"positions", positionsCommand},
        {"bench", benchCommand},
        {"history", historyCommand},
        {"players", playersCommand},
        {"options", optionsCommand},
        {"calendar", calendarCommand},
        {"service", serviceCommand},
    };
    try {
        if (args.empty())
            throw UsageError(kUsage);
        const auto command = commands.find(args[0]);
        if (command == commands.end())
            throw UsageError("unknown command '" + args[0] + "'; " + kUsage);
        // Args takes an argc/argv pair and copies each word into a string, so the strings are lent
        // as char pointers that stay valid while args lives. first = 1 skips the command name.
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        Args options(int(argv.size()), argv.data(), 1);
        return command->second(options, out);
    } catch (const UsageError& e) {
        err << "vexlar4-cli: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << "vexlar4-cli: " << e.what() << '\n';
        return 1;
    }
}

} // namespace vexlar::cli
