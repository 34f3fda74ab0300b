#include "languages.h"

#include <QString>
#include <array>

namespace vexlar {

namespace {

// Japanese and Korean show the English pictures with words on them, but their own flags. The list names are
// each language's own name for itself (Deutsch, 日本語, 한국어).
constexpr std::array<LanguageEntry, kLanguageCount> kLanguages{{
    {u"Eng", u"English", u"Eng", u"FlagOEng", u"Vexlar-Quartet", u"VEXLAR-4", u"October 18, 2022",
     u"Qiv Games presents"},
    {u"Rus", u"Русский", u"Rus", u"FlagORus", u"Vexlar-Квартет", u"VEXLAR-4", u"18 Октября, 2022",
     u"Qiv Games представляет"},
    {u"Deu", u"Deutsch", u"Deu", u"FlagODeu", u"Vexlar-Quartett", u"VEXLAR-4", u"18. Oktober 2022",
     u"Qiv Games präsentiert"},
    {u"Fra", u"Français", u"Fra", u"FlagOFra", u"Vexlar-Quatuor", u"VEXLAR-4", u"18 Octobre 2022",
     u"Qiv Games présente"},
    {u"Spa", u"Español", u"Spa", u"FlagOSpa", u"Vexlar-Cuarteto", u"VEXLAR-4", u"18 de Octubre de 2022",
     u"Qiv Games presenta"},
    {u"Chi", u"中文", u"Chi", u"FlagOChi", u"Vexlar-四重奏", u"VEXLAR-四", u"2022 年 10 月 18 日",
     u"Qiv Games 出品"},
    {u"Ita", u"Italiano", u"Ita", u"FlagOIta", u"Vexlar-Quartetto", u"VEXLAR-4", u"18 Ottobre 2022",
     u"Qiv Games presenta"},
    {u"Cze", u"Čeština", u"Cze", u"FlagOCze", u"Vexlar-Kvartet", u"VEXLAR-4", u"18. Října 2022",
     u"Qiv Games uvádí"},
    {u"Jap", u"日本語", u"Eng", u"FlagOJap", u"Vexlar-Quartet", u"VEXLAR-4", u"2022年10月18日",
     u"Qiv Games 提供"},
    {u"Kor", u"한국어", u"Eng", u"FlagOKor", u"Vexlar-Quartet", u"VEXLAR-4", u"2022년 10월 18일",
     u"Qiv Games 제공"},
}};

constexpr LanguageEntry kNoLanguage{};

} // namespace

const LanguageEntry& languageEntry(int language) {
    return isLanguage(language) ? kLanguages[std::size_t(language)] : kNoLanguage;
}

int languageByName(QStringView text) {
    bool ok = false;
    const int index = text.toString().toInt(&ok);
    if (ok)
        return isLanguage(index) ? index : -1;
    for (int l = 0; l < kLanguageCount; ++l)
        if (text.compare(kLanguages[std::size_t(l)].column, Qt::CaseInsensitive) == 0)
            return l;
    return -1;
}

} // namespace vexlar
