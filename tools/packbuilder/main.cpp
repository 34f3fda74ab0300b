// vexlar_packbuilder: makes the pictures of one pack and the resource list rcc compiles into it.
//
//   vexlar_packbuilder --pack QivCards06A.dll --out DIR [--decks 3,14] [--sheet FILE.png]
//   vexlar_packbuilder --pack QivCards06B.dll --out DIR [--decks ...] [--back-sets 1,8] [--sheet FILE.png]
//   vexlar_packbuilder --pack QivBackG03.dll --out DIR [--patterns 1,2] [--sheet FILE.png]
//   vexlar_packbuilder --pack QivCGraph1.dll --out DIR [--sheet FILE.png]
//   vexlar_packbuilder --pack QivCalendar01.dll --out DIR [--sheet FILE.png]
//
// DIR receives the pictures (png/, jpeg/, gif/) and <pack>.qrc; `rcc --binary` turns that into the pack.
// Without a selection every deck, back set or pattern of the pack is made; a selection makes a small pack
// for the tests. --sheet also writes a contact sheet of what was made, for looking it over.

#include "back_sets.h"
#include "backgrounds.h"
#include "calendar_pictures.h"
#include "decks.h"
#include "pack_writer.h"
#include "radio_pack.h"
#include "sheets.h"
#include "window_graphics.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

using namespace packbuilder;
namespace packs = vexlar::packs;

namespace {

// "3,14,20" as numbers; `ok` false on anything else.
std::vector<int> numberList(const QString& text, bool& ok) {
    std::vector<int> numbers;
    ok = true;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool good = false;
        numbers.push_back(part.trimmed().toInt(&good));
        ok &= good;
    }
    return numbers;
}

std::vector<int> decksOf(packs::Pack pack) {
    std::vector<int> decks;
    for (int deck = 1; deck < packs::kDeckCount; ++deck)
        if (packs::deckInfo(deck).pack == pack)
            decks.push_back(deck);
    return decks;
}

std::vector<int> range(int from, int to) {
    std::vector<int> numbers;
    for (int i = from; i <= to; ++i)
        numbers.push_back(i);
    return numbers;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes the pictures of a resource pack."));
    parser.addHelpOption();
    const QCommandLineOption packOption(QStringLiteral("pack"), QStringLiteral("Pack file name."),
                                        QStringLiteral("file"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder of the pictures."),
                                       QStringLiteral("folder"));
    const QCommandLineOption cardsOption(QStringLiteral("card-decks"),
                                         QStringLiteral("Folder of the SVG card decks."),
                                         QStringLiteral("folder"), QStringLiteral("/usr/share/carddecks"));
    const QCommandLineOption decksOption(QStringLiteral("decks"), QStringLiteral("Only these decks."),
                                         QStringLiteral("list"));
    const QCommandLineOption setsOption(QStringLiteral("back-sets"), QStringLiteral("Only these back sets."),
                                        QStringLiteral("list"));
    const QCommandLineOption patternsOption(QStringLiteral("patterns"),
                                            QStringLiteral("Only these background patterns."),
                                            QStringLiteral("list"));
    const QCommandLineOption stationsOption(
        QStringLiteral("stations"), QStringLiteral("The station list whose logos the radio pack draws."),
        QStringLiteral("file"));
    const QCommandLineOption sheetOption(QStringLiteral("sheet"),
                                         QStringLiteral("Also write a contact sheet of the pictures."),
                                         QStringLiteral("file"));
    parser.addOptions({packOption, outOption, cardsOption, decksOption, setsOption, patternsOption,
                       stationsOption, sheetOption});
    parser.process(app);
    if (!parser.isSet(packOption) || !parser.isSet(outOption))
        parser.showHelp(2);

    const QString packFile = parser.value(packOption);
    const packs::Pack pack = packs::packByFileName(packFile);
    if (pack == packs::Pack::Program) {
        std::fprintf(stderr, "vexlar_packbuilder: no pack is called %s\n", qPrintable(packFile));
        return 2;
    }
    // A selection given on the command line replaces the pack's full list.
    bool listsOk = true;
    const auto selection = [&](const QCommandLineOption& option, std::vector<int> all) {
        if (!parser.isSet(option))
            return all;
        bool ok = false;
        std::vector<int> chosen = numberList(parser.value(option), ok);
        listsOk &= ok;
        return chosen;
    };
    const std::vector<int> decks = selection(decksOption, decksOf(pack));
    const std::vector<int> sets = selection(setsOption, range(0, packs::kBackSetCount - 1));
    const std::vector<int> patterns = selection(patternsOption, range(1, packs::kBackgroundPatterns));
    if (!listsOk) {
        std::fprintf(stderr, "vexlar_packbuilder: a list takes numbers separated by commas\n");
        return 2;
    }

    QDir out(parser.value(outOption));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "vexlar_packbuilder: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    PackWriter writer(out, packFile);
    SourceDecks sources(QDir(parser.value(cardsOption)));
    std::vector<Labelled> made; // for the sheet of the pictures that are not cards
    bool good = true;
    switch (pack) {
    case packs::Pack::CardsA:
    case packs::Pack::CardsC:
        good = writeDecks(writer, decks, sources);
        break;
    case packs::Pack::CardsB:
        good = writeDecks(writer, decks, sources) && writeBackSets(writer, sets, sources, &made);
        break;
    case packs::Pack::Backgrounds:
        good = writeBackgrounds(writer, patterns, &made);
        break;
    case packs::Pack::WindowGraphics:
        good = writeWindowGraphics(writer, &made);
        break;
    case packs::Pack::Calendar:
        good = writeCalendar(writer, &made);
        break;
    case packs::Pack::Radio: {
        QFile list(parser.value(stationsOption));
        if (!list.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "vexlar_packbuilder: the radio pack needs --stations LIST\n");
            return 2;
        }
        good = writeRadioPack(writer, list.readAll(), &made);
        break;
    }
    case packs::Pack::Program:
        break;
    }
    good = writer.finish() && good;
    std::printf("vexlar_packbuilder: %s, %zu pictures in %.1f s\n", qPrintable(packFile),
                writer.entries().size(), double(timer.elapsed()) / 1000);

    if (good && parser.isSet(sheetOption)) {
        QImage sheet;
        if (pack == packs::Pack::CardsA || pack == packs::Pack::CardsB || pack == packs::Pack::CardsC) {
            std::vector<DeckSample> samples;
            for (const int deck : decks)
                samples.push_back(sampleDeck(deck, sources));
            sheet = deckSheet(samples);
            if (!made.empty()) { // the backs of pack B on a sheet of their own
                QString backs = parser.value(sheetOption);
                backs.insert(backs.lastIndexOf(QLatin1Char('.')), QStringLiteral("-backs"));
                gridSheet(made, 10, QSize(146, 198)).save(backs, "PNG");
            }
        } else if (pack == packs::Pack::Radio) {
            sheet = gridSheet(made, 8, QSize(136, 76));
        } else if (pack == packs::Pack::Calendar) {
            sheet = gridSheet(made, 11, QSize(64, 100));
        } else {
            sheet = gridSheet(made, pack == packs::Pack::Backgrounds ? 7 : 6,
                              pack == packs::Pack::Backgrounds ? QSize(300, 198) : QSize(260, 200));
        }
        if (!sheet.save(parser.value(sheetOption), "PNG")) {
            std::fprintf(stderr, "vexlar_packbuilder: cannot write %s\n",
                         qPrintable(parser.value(sheetOption)));
            return 1;
        }
    }
    return good ? 0 : 1;
}
