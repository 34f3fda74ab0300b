#include "phrases.h"

#include "phrase_file.h"

#include <QFile>
#include <atomic>

namespace vexlar {

namespace {

std::atomic<int> g_language{lang::English};

// The build checks phrases.tsv (vexlar_phrase_check), so a failure here means the resource itself is missing
// from the program.
std::vector<PhraseRow> loadCompiledTable() {
    QFile resource(QStringLiteral(":/vexlar/i18n/phrases.tsv"));
    if (!resource.open(QIODevice::ReadOnly))
        qFatal("The phrase table is missing from the program (%s)", qPrintable(resource.errorString()));
    PhraseFile file = parsePhraseFile(resource.readAll());
    if (!file.ok())
        qFatal("phrases.tsv:%d: %s", file.errorLine, qPrintable(file.error));
    return std::move(file.rows);
}

const std::vector<PhraseRow>& table() {
    static const std::vector<PhraseRow> rows = loadCompiledTable();
    return rows;
}

} // namespace

QString PhraseIn(int row, int language) {
    const auto& rows = table();
    if (row < 0 || row >= int(rows.size()) || !isLanguage(language))
        return {};
    return rows[std::size_t(row)][std::size_t(language)];
}

QString Phrase(int row) {
    return PhraseIn(row, Language());
}

QString joinedPhrases(std::initializer_list<int> rows, int language) {
    QString text;
    for (int row : rows) {
        if (!text.isEmpty() && separatesWordsWithBlanks(language))
            text += u' ';
        text += PhraseIn(row, language);
    }
    return text;
}

int PhraseRowCount() {
    return int(table().size());
}

int Language() {
    return g_language.load(std::memory_order_relaxed);
}

bool SetLanguage(int language) {
    if (!isLanguage(language))
        return false;
    if (g_language.exchange(language, std::memory_order_relaxed) != language)
        emit LanguageNotifier::instance().languageChanged(language);
    return true;
}

LanguageNotifier& LanguageNotifier::instance() {
    static LanguageNotifier notifier;
    return notifier;
}

} // namespace vexlar
