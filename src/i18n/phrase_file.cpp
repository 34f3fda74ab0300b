#include "phrase_file.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>

namespace vexlar {

namespace {

constexpr qsizetype kMaxRowDigits = 4;

PhraseFile failed(int line, QString message) {
    PhraseFile file;
    file.errorLine = line;
    file.error = std::move(message);
    return file;
}

// Turns the written form of one text into the text itself; returns an empty error when the text is sound.
QString unescape(QStringView written, QString& text) {
    text.clear();
    text.reserve(written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written[i];
        if (c == u'\\') {
            const QStringView rest = written.mid(i);
            if (rest.startsWith(u"\\n\\r")) {
                text += u'\n';
                text += u'\r';
                i += 3;
            } else if (rest.startsWith(u"\\\\")) {
                text += u'\\';
                i += 1;
            } else if (rest.startsWith(u"\\n") || rest.startsWith(u"\\r")) {
                return QStringLiteral("a line break is written \\n\\r (LF then CR), never \\n or \\r alone");
            } else {
                return QStringLiteral("unknown escape \"%1\" (write a backslash as \\\\)").arg(rest.left(2));
            }
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return QStringLiteral("control character U+%1 in a text").arg(c.unicode(), 4, 16, QChar(u'0'));
        } else {
            text += c;
        }
    }
    return {};
}

} // namespace

PhraseFile parsePhraseFile(QByteArrayView utf8) {
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    QList<QByteArray> lines = utf8.toByteArray().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the newline that ends the last line

    PhraseFile file;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNo = int(index) + 1;
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString line = decoder.decode(lines[index]);
        if (decoder.hasError())
            return failed(lineNo, QStringLiteral("the line is not valid UTF-8"));
        if (line.startsWith(u'#'))
            continue;
        if (line.isEmpty())
            return failed(lineNo, QStringLiteral("empty line"));
        if (line.endsWith(u'\r'))
            return failed(lineNo, QStringLiteral("carriage return at the end of the line: use LF line ends"));

        const QList<QStringView> fields = QStringView(line).split(u'\t');
        if (fields.size() != 1 + kLanguageCount)
            return failed(lineNo,
                          QStringLiteral("%1 tab-separated fields instead of %2 (row number, ten texts)")
                              .arg(fields.size())
                              .arg(1 + kLanguageCount));

        const QStringView number = fields[0];
        const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
        if (number.isEmpty() || number.size() > kMaxRowDigits ||
            !std::all_of(number.begin(), number.end(), isDigit))
            return failed(lineNo, QStringLiteral("\"%1\" is not a row number").arg(number));
        // Rows come in order, each once: a lost or doubled line must not move the texts of later rows.
        const int row = number.toInt();
        const int expected = int(file.rows.size());
        if (row != expected)
            return failed(lineNo, QStringLiteral("row %1 where row %2 comes next").arg(row).arg(expected));

        PhraseRow texts;
        for (int language = 0; language < kLanguageCount; ++language) {
            const QString error = unescape(fields[1 + language], texts[std::size_t(language)]);
            if (!error.isEmpty())
                return failed(lineNo, QStringLiteral("row %1, %2 text: %3")
                                          .arg(row)
                                          .arg(languageEntry(language).column)
                                          .arg(error));
        }
        file.rows.push_back(std::move(texts));
    }
    return file;
}

} // namespace vexlar
