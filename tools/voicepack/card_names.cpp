#include "card_names.h"

#include <QStringList>
#include <array>

namespace voicepack {

namespace {

// Words of one language: suits by suit number 1..4 (hearts, diamonds, clubs, spades), ranks by rank value
// 1..6 (nine to ace), and the pattern that joins them (%1 the rank, %2 the suit).
struct Words {
    const char* voice;
    std::array<const char*, 4> suits;
    std::array<const char*, 6> ranks;
    const char* pattern;
};

// Chinese uses the Mandarin voice that reads Latin letters as pinyin, so that the "A" of the ace comes out
// as the letter's Chinese name rather than an English word.
const std::array<Words, 10> kWords{{
    {"en-gb",
     {"hearts", "diamonds", "clubs", "spades"},
     {"Nine", "Ten", "Jack", "Queen", "King", "Ace"},
     "%1 of %2"},
    {"ru",
     {"червей", "бубен", "треф", "пик"},
     {"Девятка", "Десятка", "Валет", "Дама", "Король", "Туз"},
     "%1 %2"},
    {"de", {"Herz", "Karo", "Kreuz", "Pik"}, {"Neun", "Zehn", "Bube", "Dame", "König", "Ass"}, "%2-%1"},
    {"fr", {"cœur", "carreau", "trèfle", "pique"}, {"Neuf", "Dix", "Valet", "Dame", "Roi", "As"}, "%1 de %2"},
    {"es",
     {"corazones", "diamantes", "tréboles", "picas"},
     {"Nueve", "Diez", "Jota", "Reina", "Rey", "As"},
     "%1 de %2"},
    {"cmn-latn-pinyin", {"红桃", "方块", "梅花", "黑桃"}, {"九", "十", "杰克", "皇后", "国王", "A"}, "%2%1"},
    {"it",
     {"cuori", "quadri", "fiori", "picche"},
     {"Nove", "Dieci", "Fante", "Regina", "Re", "Asso"},
     "%1 di %2"},
    {"cs", {}, {}, nullptr}, // see czechName
    {"ja",
     {"ハート", "ダイヤ", "クラブ", "スペード"},
     {"きゅう", "じゅう", "ジャック", "クイーン", "キング", "エース"},
     "%2の%1"},
    {"ko", {"하트", "다이아몬드", "클로버", "스페이드"}, {"구", "십", "잭", "퀸", "킹", "에이스"}, "%2 %1"},
}};

// Czech puts the suit first as an adjective that agrees with the rank's gender: "Srdcová devítka",
// "Křížový kluk", "Kárové eso".
QString czechName(vexlar::Card card) {
    static const std::array<const char*, 4> stems{"Srdcov", "Károv", "Křížov", "Pikov"};
    struct Rank {
        const char* word;
        const char* ending;
    };
    static const std::array<Rank, 6> ranks{
        {{"devítka", "á"}, {"desítka", "á"}, {"kluk", "ý"}, {"dáma", "á"}, {"král", "ý"}, {"eso", "é"}}};
    const Rank& rank = ranks[std::size_t(card.rankValue() - 1)];
    return QString::fromUtf8(stems[std::size_t(card.suit()) - 1]) + QString::fromUtf8(rank.ending) + ' ' +
           QString::fromUtf8(rank.word);
}

} // namespace

QString espeakVoice(int language) {
    return QString::fromLatin1(kWords[std::size_t(language)].voice);
}

QString spokenName(vexlar::Card card, int language) {
    const Words& words = kWords[std::size_t(language)];
    if (!words.pattern)
        return czechName(card);
    return QString::fromUtf8(words.pattern)
        .arg(QString::fromUtf8(words.ranks[std::size_t(card.rankValue() - 1)]),
             QString::fromUtf8(words.suits[std::size_t(card.suit()) - 1]));
}

} // namespace voicepack
