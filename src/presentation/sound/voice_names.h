#pragma once
// Names in the voice pack, shared by the build-time pack maker (tools/voicepack) and the card voice
// (SoundPlayer::SpeakCard).
//
// The pack QivCVoice3.dll holds one WAVE clip per card and language, named suit part + rank part (as for the
// card faces, artwork_names.h) + "Voice" + the language's three-letter code, which is its column name in the
// phrase table: the queen of spades in German is "Pi3QVoiceDeu". Inside the file every clip sits under the
// pack's own root folder, ":/QivCVoice3/Pi3QVoiceDeu" while the pack is registered, so that packs registered
// at the same time never shadow each other.

#include "catalogue/catalogue.h"
#include "engine/card.h"
#include "i18n/languages.h"
#include "presentation/artwork/artwork_names.h"

#include <QString>

namespace vexlar::sound {

using catalogue::kVoicePackFile;
inline constexpr char kVoicePackRoot[] = "QivCVoice3";

// The clip's name; empty for an empty card or a language outside 0..9.
inline QString voiceName(Card card, int language) {
    if (card.isEmpty() || !isLanguage(language))
        return {};
    QString name = QLatin1String(artwork::kSuitParts[int(card.suit()) - 1]) +
                   QLatin1String(artwork::kRankParts[card.rankValue() - 1]) + QLatin1String("Voice");
    name += languageEntry(language).column;
    return name;
}

// The clip's path while the pack is registered.
inline QString voiceResourcePath(const QString& name) {
    return QLatin1String(":/") + QLatin1String(kVoicePackRoot) + QLatin1Char('/') + name;
}

} // namespace vexlar::sound
