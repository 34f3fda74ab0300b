// Cards, their codes and the canonical order of a hand.
#include "fixtures.h"
#include "test_registry.h"

using namespace vexlar;
using namespace vexlar::test;

class TestCards : public QObject {
    Q_OBJECT

private slots:
    void codesRoundTripForEveryCard() {
        CardSet seen;
        for (int index = 1; index <= kDeckSize; ++index) {
            const Card c = Card::fromIndex(index);
            const std::string code = c.code();
            QCOMPARE(code.size(), std::size_t(2)); // the ten is "1", never "10"
            QCOMPARE(Card::fromCode(code), std::optional<Card>(c));
            QCOMPARE(Card::parse(c.ascii()), std::optional<Card>(c));
            QCOMPARE(Card::parse(code), std::optional<Card>(c)); // Windows-1251 bytes are read too
            QVERIFY(!seen.contains(c));
            seen.add(c);
        }
        QCOMPARE(seen, CardSet::wholeDeck());
    }

    void deckBuildingIndex_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("ascii");
        QTest::addColumn<QByteArray>("code");
        QTest::newRow("nine of hearts") << 1 << "9H" << QByteArray("9\xF7");
        QTest::newRow("nine of diamonds") << 2 << "9D" << QByteArray("9\xE1");
        QTest::newRow("ten of clubs") << 7 << "TC" << QByteArray("1\xEA");
        QTest::newRow("queen of diamonds") << 14 << "QD" << QByteArray("\xC4\xE1");
        QTest::newRow("ace of spades") << 24 << "AS" << QByteArray("\xD2\xEF");
    }
    void deckBuildingIndex() {
        QFETCH(int, index);
        QFETCH(QString, ascii);
        QFETCH(QByteArray, code);
        const Card c = Card::fromIndex(index);
        QCOMPARE(QString::fromStdString(c.ascii()), ascii);
        QCOMPARE(QByteArray::fromStdString(c.code()), code);
    }

    void parse_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("ascii") << QByteArray("AD") << "AD";
        QTest::newRow("lower case") << QByteArray("tc") << "TC";
        QTest::newRow("ten as 10") << QByteArray("10H") << "TH";
        QTest::newRow("game letters, UTF-8") << QByteArray("Дп") << "QS";
        QTest::newRow("ten as 1, UTF-8 suit") << QByteArray("1ч") << "TH";
        QTest::newRow("game letters, Windows-1251") << QByteArray("\xCA\xE1") << "KD";
        QTest::newRow("unknown rank") << QByteArray("ZD") << "";
        QTest::newRow("unknown suit") << QByteArray("AX") << "";
        QTest::newRow("rank only") << QByteArray("A") << "";
        QTest::newRow("trailing text") << QByteArray("ADX") << "";
        QTest::newRow("empty") << QByteArray("") << "";
        QTest::newRow("empty slot marker") << QByteArray("##") << "";
    }
    void parse() {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        const auto c = Card::parse(std::string_view(text.constData(), std::size_t(text.size())));
        QCOMPARE(c ? QString::fromStdString(c->ascii()) : QString(), expected);
    }

    void emptySlotCode() {
        QCOMPARE(kNoCard.code(), std::string("##"));
        QCOMPARE(kNoCard.rankValue(), kEmptyRankValue);
        QCOMPARE(Card::fromCode("##"), std::optional<Card>(kNoCard));
        QVERIFY(!Card::fromCode("9x"));
        QVERIFY(!Card::fromCode("9"));
    }

    void canonicalOrder_data() {
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("sorted");
        QTest::newRow("one of each kind") << QStringList{"9H", "AC", "TD"} << "AC 9H TD -- -- --";
        QTest::newRow("suits clubs hearts spades diamonds")
            << QStringList{"9D", "AS", "KH", "9C", "JS", "AD"} << "9C KH JS AS 9D AD";
        QTest::newRow("gaps close up") << QStringList{"", "KS", "", "9S"} << "9S KS -- -- -- --";
    }
    void canonicalOrder() {
        QFETCH(QStringList, cards);
        QFETCH(QString, sorted);
        Hand h;
        for (int i = 0; i < cards.size(); ++i)
            if (!cards[i].isEmpty())
                h.set(i + 1, card(cards[i].toUtf8().constData()));
        h.sort();
        QCOMPARE(QString::fromStdString(asText(h)), sorted);
    }

    void playingTheMiddleCardCompactsTheHand() {
        Hand h = hand({"9H", "AC", "TD"});
        h.blank(2);
        h.sort();
        QCOMPARE(QString::fromStdString(asText(h)), QString("AC TD -- -- -- --"));
        QCOMPARE(h.count(), 2);
        QCOMPARE(h[3].rankValue(), kEmptyRankValue);
    }
};

VEXLAR_REGISTER_TEST(TestCards)
#include "test_cards.moc"
