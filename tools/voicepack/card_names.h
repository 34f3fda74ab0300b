#pragma once
// How a card is called in each of the game's ten languages, and the espeak-ng voice that says it.

#include "engine/card.h"

#include <QString>

namespace voicepack {

// The espeak-ng voice of a language 0..9 (English, Russian, German, French, Spanish, Chinese, Italian,
// Czech, Japanese, Korean).
QString espeakVoice(int language);

// The card's natural name in the language, as a player there would say it: "Queen of spades", "Дама пик",
// "Pik-Dame", "Dame de pique", "Reina de picas", "黑桃皇后", "Regina di picche", "Piková dáma",
// "スペードのクイーン", "스페이드 퀸".
QString spokenName(vexlar::Card card, int language);

} // namespace voicepack
