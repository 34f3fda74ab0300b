#pragma once
// The ten languages of the program and the few per-language texts that are not phrases.
//
// A language is an index 0..9, the column of the phrase table: English, Russian, German, French, Spanish,
// Chinese, Italian, Czech, Japanese, Korean. The index is what the options file stores.

#include <QStringView>

namespace vexlar {

inline constexpr int kLanguageCount = 10;

namespace lang {
enum : int { English, Russian, German, French, Spanish, Chinese, Italian, Czech, Japanese, Korean };
} // namespace lang

constexpr bool isLanguage(int language) {
    return language >= 0 && language < kLanguageCount;
}

// Chinese and Japanese write a sentence without blanks between its words, so the parts of one message are
// joined directly there; every other language puts a blank between them.
constexpr bool separatesWordsWithBlanks(int language) {
    return language != lang::Chinese && language != lang::Japanese;
}

// One language with its ten-entry texts.
struct LanguageEntry {
    QStringView column;       // the column name of the phrase file: "Eng", "Rus", ...
    QStringView name;         // the name in the language list, in its own script: "Русский"
    QStringView pictureCode;  // appended to the names of pictures with words on them ("Cap" + "Rus")
    QStringView flagPicture;  // the flag beside the language list ("FlagORus")
    QStringView productTitle; // the main window's caption
    QStringView titleWord;    // the big word of the start-up screen, at most ten letters
    QStringView releaseDate;  // the release date as the start-up screen writes it
    QStringView creditLine;   // the line under the release date on the start-up screen
};

// The entry of language 0..9; any other index gives an entry whose texts are all empty.
const LanguageEntry& languageEntry(int language);

// A language by its index ("0" .. "9") or its column name in any case ("Eng", "rus"); -1 when it is neither.
int languageByName(QStringView text);

} // namespace vexlar
