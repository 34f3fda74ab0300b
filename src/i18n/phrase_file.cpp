#include "phrase_file.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <iterator>
#include <string_view>

namespace vexlar {

namespace {

constexpr qsizetype kMaxRowDigits = 4;
constexpr int kFirstText = 2; // the row number and the name come first

// Words a row name cannot be: the C++ keywords that are letters only, and Qt's keyword macros, which would
// expand inside the code that uses the name.
constexpr std::u16string_view kReservedWords[] = {
    u"alignas",   u"alignof",   u"and",       u"asm",      u"auto",     u"bitand",   u"bitor",   u"bool",
    u"break",     u"case",      u"catch",     u"char",     u"class",    u"compl",    u"concept", u"const",
    u"consteval", u"constexpr", u"constinit", u"continue", u"decltype", u"default",  u"delete",  u"do",
    u"double",    u"else",      u"enum",      u"explicit", u"export",   u"extern",   u"false",   u"float",
    u"for",       u"friend",    u"goto",      u"if",       u"inline",   u"int",      u"long",    u"mutable",
    u"namespace", u"new",       u"noexcept",  u"not",      u"nullptr",  u"operator", u"or",      u"private",
    u"protected", u"public",    u"register",  u"requires", u"return",   u"short",    u"signed",  u"sizeof",
    u"static",    u"struct",    u"switch",    u"template", u"this",     u"throw",    u"true",    u"try",
    u"typedef",   u"typeid",    u"typename",  u"union",    u"unsigned", u"using",    u"virtual", u"void",
    u"volatile",  u"while",     u"xor",       u"emit",     u"signals",  u"slots",    u"foreach", u"forever",
};

// A row name: a small letter, then letters and digits, and no reserved word.
bool isRowName(QStringView name) {
    const auto isAsciiLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto isAsciiDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (name.isEmpty() || !(name[0] >= u'a' && name[0] <= u'z'))
        return false;
    if (!std::all_of(name.begin(), name.end(), [&](QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); }))
        return false;
    const std::u16string_view word(name.utf16(), std::size_t(name.size()));
    return std::find(std::begin(kReservedWords), std::end(kReservedWords), word) == std::end(kReservedWords);
}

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
        if (fields.size() != kFirstText + kLanguageCount)
            return failed(
                lineNo, QStringLiteral("%1 tab-separated fields instead of %2 (row number, name, ten texts)")
                            .arg(fields.size())
                            .arg(kFirstText + kLanguageCount));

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

        const QStringView name = fields[1];
        if (!name.isEmpty()) {
            if (!isRowName(name))
                return failed(lineNo, QStringLiteral("row %1: \"%2\" is not a row name (a small letter, then "
                                                     "letters and digits; no C++ keyword)")
                                          .arg(row)
                                          .arg(name));
            const auto same = std::find(file.names.begin(), file.names.end(), name);
            if (same != file.names.end())
                return failed(lineNo, QStringLiteral("row %1: the name \"%2\" is already row %3")
                                          .arg(row)
                                          .arg(name)
                                          .arg(same - file.names.begin()));
        }

        PhraseRow texts;
        for (int language = 0; language < kLanguageCount; ++language) {
            const QString error = unescape(fields[kFirstText + language], texts[std::size_t(language)]);
            if (!error.isEmpty())
                return failed(lineNo, QStringLiteral("row %1, %2 text: %3")
                                          .arg(row)
                                          .arg(languageEntry(language).column)
                                          .arg(error));
        }
        file.rows.push_back(std::move(texts));
        file.names.push_back(name.toString());
    }
    return file;
}

} // namespace vexlar
