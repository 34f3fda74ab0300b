#pragma once
// Flags: the small flags beside the countries of the passport, the languages of the language list and the
// decks of the deck list, and the large flag of the chosen language in the options window.
//
// The small flags are 16 x 11 pictures (the famfamfam icons, see README.md); the few countries without an
// icon, and the unknown country, get one drawn here. The large language flags are drawn at any size.

#include "i18n/countries.h"
#include "i18n/languages.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace vexlar::flags {

inline constexpr QSize kSmallFlagSize{16, 11};

// The ISO 3166 code of a country of the table in lower case ("ru", "gb"), or the name of the flag we draw for
// it ("?" for the unknown country). Outside the table: "?".
QString flagKey(int continent, int index);

// The small flag of a country; the unknown country's for anything outside the table. Never null.
QImage countryFlag(int continent, int index);
inline QImage countryFlag(CountryCode code) {
    return countryFlag(code.continent(), code.index());
}

// The country whose flag stands for language 0..9 (English: the United Kingdom, Korean: South Korea); the
// unknown country for another index.
CountryCode languageCountry(int language);
// The country of deck 0..47 in the deck list: the English decks the United Kingdom, the skat decks Germany,
// the Russian decks Russia, then France, Spain, China, Italy and the Czech Republic.
CountryCode deckCountry(int deck);

inline QImage languageFlag(int language) {
    return countryFlag(languageCountry(language));
}
inline QImage deckFlag(int deck) {
    return countryFlag(deckCountry(deck));
}

// Paints the flag of language 0..9 into `rect` (stretched to it; flags are about 3 : 2). Another index
// paints a grey field.
void paintLanguageFlag(QPainter& painter, const QRectF& rect, int language);
// The language's flag as a picture of `size`, with a thin dark frame.
QImage largeLanguageFlag(int language, QSize size);

} // namespace vexlar::flags
