#pragma once
// Reader of the phrase file, the text form of the phrase table (phrases.tsv).
//
// The file is UTF-8 with LF line ends. Every row of the table is one line: the row number, the row's name,
// then the ten texts in language order, separated by tabs. Rows are listed in order from 0, each exactly
// once, so a line that is lost or doubled cannot move the texts of the rows after it. Lines starting with "#"
// are comments.
//
// The name is how the code calls the row: the build turns the name column into the constants of
// i18n/phrase_rows.h (phrase_row::newPlayer). It is empty for a row the code does not name; otherwise it is a
// lowerCamelCase C++ identifier (a small letter, then letters and digits; no keyword) that no other row has.
//
// Texts are taken as they stand, leading and trailing spaces included. Two escapes exist: "\n\r" is a line
// break inside a text (the characters LF and CR, the program's message line break) and "\\" a backslash. Any
// other backslash, a lone "\n" or "\r", a raw carriage return or another control character is an error.

#include "languages.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <vector>

namespace vexlar {

using PhraseRow = std::array<QString, kLanguageCount>;

struct PhraseFile {
    std::vector<PhraseRow> rows; // index = row number; empty when the file has an error
    std::vector<QString> names;  // index = row number; empty for a row without a name
    int errorLine = 0;           // 1-based line of the first error, 0 when the file is sound
    QString error;

    bool ok() const { return errorLine == 0; }
};

PhraseFile parsePhraseFile(QByteArrayView utf8);

} // namespace vexlar
