#pragma once
// The SVG card decks of kdegames-card-data-kf5 that the pack decks are made from, and a cache of their
// rendered cards: a deck file is parsed once, and a card is rendered once for each size it is asked at.
//
// The decks name their cards as every KDE deck does: "9_heart", "10_club", "jack_spade", "queen_diamond",
// "king_heart", "1_club" (the ace) and "back". konqi-modern is never used (its licence does not allow it),
// and "future" is left out because Qt's SVG renderer draws it wrongly.

#include <QDir>
#include <QImage>
#include <QSize>
#include <QString>
#include <QSvgRenderer>
#include <map>
#include <memory>
#include <tuple>

namespace packbuilder {

enum class Source {
    Standard,       // svg-standard: the classic English pattern, the program's own deck
    Egyptians,      // svg-ancient-egyptians
    Dondorf,        // svg-dondorf: regional costumes of the Dondorf pattern (narrow)
    Paris,          // svg-gm-paris: the French Paris pattern (narrow)
    JollyRoyal,     // svg-jolly-royal: crowned letters on pastel panels
    NicuOrnamental, // svg-nicu-ornamental: cartoon courts on cream with ornate corners
    NicuWhite,      // svg-nicu-white: the same cartoon courts on white
    Oxygen,         // svg-oxygen: silhouettes on dark glossy cards
    OxygenAir,      // svg-oxygen-air: silhouettes in ornamental frames on grey
    OxygenWhite,    // svg-oxygen-white: red and black silhouettes on white
    Penguins,       // svg-penguins: Tux courts (GPL-3+, needs its attribution)
    Tigullio,       // svg-tigullio-international: Italian-style courts on silver (narrow)
    XSkatFrench,    // svg-xskat-french: French-suited skat cards (narrow)
    XSkatGerman,    // svg-xskat-german: German-suited skat cards (narrow)
};
inline constexpr int kSourceCount = 14;

// The file of a source deck below the card deck folder ("svg-standard/standard.svgz").
QString sourceFile(Source source);
// Whether the source's cards are narrow (about 0.64 : 1) rather than wide (about 0.74 : 1).
bool sourceIsNarrow(Source source);

// The element of a card: suit 1..4 (hearts, diamonds, clubs, spades), rank 1..6 (nine .. ace).
QString cardElement(int suit, int rank);

class SourceDecks {
public:
    explicit SourceDecks(QDir deckFolder);
    ~SourceDecks();

    // The card element `id` of `source` filling a picture of `size` (ARGB, transparent outside the card).
    // Null when the deck or the element is missing.
    QImage card(Source source, const QString& id, QSize size);
    // The element's bounds in the deck's own units, for its proportions.
    QRectF bounds(Source source, const QString& id);
    bool ok() const { return m_ok; }
    // The parsed deck, null when it cannot be read.
    QSvgRenderer* renderer(Source source);

private:
    QDir m_folder;
    std::map<Source, std::unique_ptr<QSvgRenderer>> m_renderers;
    std::map<std::tuple<Source, QString, int, int>, QImage> m_cache;
    bool m_ok = true;
};

} // namespace packbuilder
