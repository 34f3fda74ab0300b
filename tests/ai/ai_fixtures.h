#pragma once
// Building blocks for the computer-player tests: cards and hands from text.

#include "engine/card.h"
#include "engine/table_state.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <vector>

namespace vexlar::test {

inline Card card(const QString& text) {
    const auto c = Card::parse(text.trimmed().toStdString());
    if (!c)
        qFatal("bad card in test: %s", qPrintable(text));
    return *c;
}

// "AD,9D,AH" or "" (no cards).
inline std::vector<Card> cards(const QString& text) {
    std::vector<Card> out;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts))
        out.push_back(card(part));
    return out;
}

// A hand in canonical order.
inline Hand hand(const QString& text) {
    CardSet set;
    for (Card c : cards(text))
        set.add(c);
    return Hand::fromSet(set);
}

inline CardSet cardSet(const QString& text) {
    return hand(text).cards();
}

} // namespace vexlar::test
