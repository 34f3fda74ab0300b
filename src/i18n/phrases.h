#pragma once
// The phrase table: every text the program shows, in ten languages, looked up by row number.
//
// Row numbers are the program's vocabulary; windows and messages name their texts by row and build longer
// messages by joining rows with separators, numbers and file names, never by filling placeholders. A text
// may begin or end with spaces that belong to the layout ("I Take " before an order), and a line break inside
// a text is LF followed by CR. There is no fall-back between languages: an empty cell gives an empty text.
//
// The table is compiled into the program from phrases.tsv (see phrase_file.h for its form).

#include "languages.h"

#include <QObject>
#include <QString>
#include <initializer_list>

namespace vexlar {

// Rows 0..1057 form the table's original vocabulary; rows the program adds later follow from 1058.
inline constexpr int kPhraseRowCount = 1058;

// The text of a row in the current language.
QString Phrase(int row);
// The text of a row in a given language. A row or language outside the table gives an empty text.
QString PhraseIn(int row, int language);
// Number of rows in the compiled table (at least kPhraseRowCount).
int PhraseRowCount();

// The current language, 0..9 (English until set).
int Language();
// Makes `language` current and, when it differs from the current one, tells every window that listens to
// LanguageNotifier to label itself again. An index outside 0..9 is refused: nothing changes and false is
// returned.
bool SetLanguage(int language);

// The texts of rows that form one message, in order, joined the way the language joins words: with a blank
// between them, or directly in Chinese and Japanese ("One of player" + "has interrupted game!").
QString joinedPhrases(std::initializer_list<int> rows, int language = Language());

// The one object that announces language changes. Windows connect to languageChanged and relabel themselves;
// windows opened later label themselves from Language() when they are shown.
class LanguageNotifier : public QObject {
    Q_OBJECT

public:
    static LanguageNotifier& instance();

signals:
    void languageChanged(int language);

private:
    LanguageNotifier() = default;
};

} // namespace vexlar
