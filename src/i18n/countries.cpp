#include "countries.h"

#include <array>

namespace vexlar {

namespace {

struct CountryEntry {
    QStringView english;
    QStringView russian;
    QStringView shortName; // empty: the English name with every blank written "_"
};

// Countries of each continent from index 1; index 0, the unknown country, is not listed.
constexpr CountryEntry kEurope[] = {
    {u"Russia", u"Россия", {}},
    {u"Albania", u"Албания", {}},
    {u"Andorra", u"Андорра", {}},
    {u"Austria", u"Австрия", {}},
    {u"Belarus", u"Беларусь", {}},
    {u"Belgium", u"Бельгия", {}},
    {u"Bosnia & Herzegovina", u"Босния и Герцеговина", u"Bosnia_Herz."},
    {u"Bulgaria", u"Болгария", {}},
    {u"Croatia", u"Хорватия", {}},
    {u"Czech Republic", u"Чехия", {}},
    {u"Denmark", u"Дания", {}},
    {u"Estonia", u"Эстония", {}},
    {u"Faroe Islands", u"Фарерские острова", {}},
    {u"Finland", u"Финляндия", {}},
    {u"France", u"Франция", {}},
    {u"Germany", u"Германия", {}},
    {u"Gibraltar", u"Гибралтар", {}},
    {u"Greece", u"Греция", {}},
    {u"Guernsey", u"Гернси", {}},
    {u"Hungary", u"Венгрия", {}},
    {u"Iceland", u"Исландия", {}},
    {u"Ireland", u"Ирландия", {}},
    {u"Isle of Man", u"Остров Мэн", {}},
    {u"Italy", u"Италия", {}},
    {u"Jersey", u"Джерси", {}},
    {u"Latvia", u"Латвия", {}},
    {u"Liechtenstein", u"Лихтенштейн", {}},
    {u"Lithuania", u"Литва", {}},
    {u"Luxembourg", u"Люксембург", {}},
    {u"Macedonia", u"Македония", {}},
    {u"Malta", u"Мальта", {}},
    {u"Moldova", u"Молдова", {}},
    {u"Monaco", u"Монако", {}},
    {u"Netherlands", u"Нидерланды", {}},
    {u"Norway", u"Норвегия", {}},
    {u"Poland", u"Польша", {}},
    {u"Portugal", u"Португалия", {}},
    {u"Romania", u"Румыния", {}},
    {u"San Marino", u"Сан-Марино", {}},
    {u"Serbia-Montenegro", u"Сербия и Черногория", u"Serbia-Mont."},
    {u"Slovakia", u"Словакия", {}},
    {u"Slovenia", u"Словения", {}},
    {u"Spain", u"Испания", {}},
    {u"Sweden", u"Швеция", {}},
    {u"Switzerland", u"Швейцария", {}},
    {u"Ukraine", u"Украина", {}},
    {u"Vatican City", u"Ватикан", {}},
    {u"United Kingdom", u"Великобритания", {}},
};
constexpr CountryEntry kAsia[] = {
    {u"Afghanistan", u"Афганистан", {}},
    {u"Armenia", u"Армения", {}},
    {u"Azerbaijan", u"Азербайджан", {}},
    {u"Bahrain", u"Бахрейн", {}},
    {u"Bangladesh", u"Бангладеш", {}},
    {u"Bhutan", u"Бутан", {}},
    {u"British Indian Ocean Territory", u"Британская территория в Индийском океане", u"B.I.O.T."},
    {u"Brunei", u"Бруней", {}},
    {u"Cambodia", u"Камбоджа", {}},
    {u"China", u"Китай", {}},
    {u"Cyprus", u"Кипр", {}},
    {u"East Timor", u"Восточный Тимор", {}},
    {u"Georgia", u"Грузия", {}},
    {u"Hong Kong", u"Гонконг", {}},
    {u"India", u"Индия", {}},
    {u"Indonesia", u"Индонезия", {}},
    {u"Iran", u"Иран", {}},
    {u"Iraq", u"Ирак", {}},
    {u"Israel", u"Израиль", {}},
    {u"Japan", u"Япония", {}},
    {u"Jordan", u"Иордания", {}},
    {u"Kazakhstan", u"Казахстан", {}},
    {u"Kuwait", u"Кувейт", {}},
    {u"Kyrgyzstan", u"Киргизия", {}},
    {u"Laos", u"Лаос", {}},
    {u"Lebanon", u"Ливан", {}},
    {u"Macau", u"Макао", {}},
    {u"Malaysia", u"Малайзия", {}},
    {u"Maledives", u"Мальдивы", {}},
    {u"Mongolia", u"Монголия", {}},
    {u"Myanmar", u"Мьянма", {}},
    {u"Nepal", u"Непал", {}},
    {u"North Korea", u"Северная Корея", {}},
    {u"Oman", u"Оман", {}},
    {u"Pakistan", u"Пакистан", {}},
    {u"Philippines", u"Филиппины", {}},
    {u"Qatar", u"Катар", {}},
    {u"Saudi Arabia", u"Саудовская Аравия", {}},
    {u"Singapore", u"Сингапур", {}},
    {u"South Korea", u"Южная Корея", {}},
    {u"Sri-Lanka", u"Шри-Ланка", {}},
    {u"Syria", u"Сирия", {}},
    {u"Taiwan", u"Тайвань", {}},
    {u"Tajikistan", u"Таджикистан", {}},
    {u"Thailand", u"Таиланд", {}},
    {u"Turkey", u"Турция", {}},
    {u"Turkmenistan", u"Туркменистан", {}},
    {u"United Arab Emirates", u"Объединённые Арабские Эмираты", u"UAE"},
    {u"Uzbekistan", u"Узбекистан", {}},
    {u"Vietnam", u"Вьетнам", {}},
    {u"Yemen", u"Йемен", {}},
};
constexpr CountryEntry kNorthAmerica[] = {
    {u"Anguilla", u"Ангилья", {}},
    {u"Antigua and Barbuda", u"Антигуа и Барбуда", u"Antigua-Barbuda"},
    {u"Aruba", u"Аруба", {}},
    {u"Bahamas", u"Багамы", {}},
    {u"Barbados", u"Барбадос", {}},
    {u"Belize", u"Белиз", {}},
    {u"Bermuda", u"Бермуды", {}},
    {u"British Virgin Islands", u"Британские Виргинские острова", u"BVI"},
    {u"Canada", u"Канада", {}},
    {u"Cayman Islands", u"Каймановы острова", {}},
    {u"Costa Rica", u"Коста-Рика", {}},
    {u"Cuba", u"Куба", {}},
    {u"Dominica", u"Доминика", {}},
    {u"Dominican Republic", u"Доминиканская Республика", u"Dominican_Rep."},
    {u"El Salvador", u"Сальвадор", {}},
    {u"Greenland", u"Гренландия", {}},
    {u"Grenada", u"Гренада", {}},
    {u"Guatemala", u"Гватемала", {}},
    {u"Haiti", u"Гаити", {}},
    {u"Honduras", u"Гондурас", {}},
    {u"Jamaica", u"Ямайка", {}},
    {u"Martinique", u"Мартиника", {}},
    {u"Mexico", u"Мексика", {}},
    {u"Montserrat", u"Монтсеррат", {}},
    {u"Nicaragua", u"Никарагуа", {}},
    {u"Panama", u"Панама", {}},
    {u"Puerto Rico", u"Пуэрто-Рико", {}},
    {u"Saint Kitts and Nevis", u"Сент-Китс и Невис", u"Saint_Kitts_N."},
    {u"Saint Lucia", u"Сент-Люсия", {}},
    {u"Saint Pierre and Miquelon", u"Сен-Пьер и Микелон", u"Saint_Pierre_M."},
    {u"Saint Vincent and the Grenadines", u"Сент-Винсент и Гренадины", u"S.V._Grenadines"},
    {u"Trinidad and Tobago", u"Тринидад и Тобаго", u"Trinidad_Tobago"},
    {u"Turks and Caicos Islands", u"Тёркс и Кайкос", u"Turks_Caicos_I."},
    {u"USA", u"США", {}},
    {u"Virgin Islands", u"Виргинские острова", {}},
};
constexpr CountryEntry kSouthAmerica[] = {
    {u"Argentina", u"Аргентина", {}},
    {u"Bolivia", u"Боливия", {}},
    {u"Brazil", u"Бразилия", {}},
    {u"Chile", u"Чили", {}},
    {u"Colombia", u"Колумбия", {}},
    {u"Equador", u"Эквадор", {}},
    {u"Falkland Islands", u"Фолклендские острова", u"Falkland_Isl."},
    {u"Guyana", u"Гайана", {}},
    {u"Paraquay", u"Парагвай", {}},
    {u"Peru", u"Перу", {}},
    {u"South Georgia", u"Южная Георгия", {}},
    {u"Suriname", u"Суринам", {}},
    {u"Uruquay", u"Уругвай", {}},
    {u"Venezuela", u"Венесуэла", {}},
};
constexpr CountryEntry kOceania[] = {
    {u"American Samoa", u"Американское Самоа", {}},
    {u"Australia", u"Австралия", {}},
    {u"Cook Islands", u"Острова Кука", {}},
    {u"Fiji", u"Фиджи", {}},
    {u"French Polynesia", u"Французская Полинезия", u"Fr._Polynesia"},
    {u"Guam", u"Гуам", {}},
    {u"Kiribati", u"Кирибати", {}},
    {u"Marshall Islands", u"Маршалловы Острова", u"Marshall_Isl."},
    {u"Micronesia", u"Микронезия", {}},
    {u"Nauru", u"Науру", {}},
    {u"New Zealand", u"Новая Зеландия", {}},
    {u"Niue", u"Ниуэ", {}},
    {u"Norfolk Island", u"Остров Норфолк", {}},
    {u"Northern Mariana Islands", u"Северные Марианские острова", u"N._Mariana_Isl."},
    {u"Palau", u"Палау", {}},
    {u"Papua New Guinea", u"Папуа — Новая Гвинея", u"Papua_New_G."},
    {u"Pitcairn Islands", u"Острова Питкэрн", u"Pitcairn_Isl."},
    {u"Samoa", u"Самоа", {}},
    {u"Solomon Islands", u"Соломоновы Острова", {}},
    {u"Tonga", u"Тонга", {}},
    {u"Tuvalu", u"Тувалу", {}},
    {u"Vanuatu", u"Вануату", {}},
    {u"Wallis and Futuna", u"Уоллис и Футуна", u"Wallis-Futuna"},
};
constexpr CountryEntry kAfrica[] = {
    {u"Algeria", u"Алжир", {}},
    {u"Angola", u"Ангола", {}},
    {u"Benin", u"Бенин", {}},
    {u"Botswana", u"Ботсвана", {}},
    {u"Burkina Faso", u"Буркина-Фасо", {}},
    {u"Burundi", u"Бурунди", {}},
    {u"Cameroon", u"Камерун", {}},
    {u"Cape Verde", u"Кабо-Верде", {}},
    {u"Central African Republic", u"Центральноафриканская Республика", u"CAR"},
    {u"Chad", u"Чад", {}},
    {u"Comoros", u"Коморы", {}},
    {u"Congo Republic", u"Республика Конго", {}},
    {u"Congo Democratic Republic", u"Демократическая Республика Конго", u"Congo_DR"},
    {u"Djibouti", u"Джибути", {}},
    {u"Egypt", u"Египет", {}},
    {u"Equatorial Guinea", u"Экваториальная Гвинея", u"Eq._Guinea"},
    {u"Eritrea", u"Эритрея", {}},
    {u"Ethiopia", u"Эфиопия", {}},
    {u"Gabon", u"Габон", {}},
    {u"Gambia", u"Гамбия", {}},
    {u"Ghana", u"Гана", {}},
    {u"Guinea", u"Гвинея", {}},
    {u"Guinea-Bissau", u"Гвинея-Бисау", {}},
    {u"Ivory Coast (Cote Divoire)", u"Кот-д'Ивуар", u"Cote_Divoire"},
    {u"Kenya", u"Кения", {}},
    {u"Lesotho", u"Лесото", {}},
    {u"Liberia", u"Либерия", {}},
    {u"Libya", u"Ливия", {}},
    {u"Madagascar", u"Мадагаскар", {}},
    {u"Malawi", u"Малави", {}},
    {u"Mali", u"Мали", {}},
    {u"Mauretania", u"Мавритания", {}},
    {u"Mauritius", u"Маврикий", {}},
    {u"Morocco", u"Марокко", {}},
    {u"Mozambique", u"Мозамбик", {}},
    {u"Namibia", u"Намибия", {}},
    {u"Niger", u"Нигер", {}},
    {u"Nigeria", u"Нигерия", {}},
    {u"Rwanda", u"Руанда", {}},
    {u"Saint Helena", u"Остров Святой Елены", {}},
    {u"Sao Tome and Principe", u"Сан-Томе и Принсипи", u"Sao_Tome_Pr."},
    {u"Senegal", u"Сенегал", {}},
    {u"Seychelles", u"Сейшельские Острова", {}},
    {u"Sierra Leone", u"Сьерра-Леоне", {}},
    {u"Somalia", u"Сомали", {}},
    {u"South Africa", u"ЮАР", {}},
    {u"Sudan", u"Судан", {}},
    {u"Swaziland", u"Свазиленд", {}},
    {u"Tanzania", u"Танзания", {}},
    {u"Togo", u"Того", {}},
    {u"Tunisia", u"Тунис", {}},
    {u"Uganda", u"Уганда", {}},
    {u"Zambia", u"Замбия", {}},
    {u"Zimbabwe", u"Зимбабве", {}},
};

struct ContinentData {
    ContinentInfo info;
    const CountryEntry* countries;
};

template <std::size_t N>
constexpr ContinentData continentData(ContinentInfo info, const CountryEntry (&countries)[N]) {
    info.countries = int(N);
    return {info, countries};
}

constexpr std::array<ContinentData, kContinentCount> kContinents{{
    continentData({u"Europe", u"Европа", u"ILEuro"}, kEurope),
    continentData({u"Asia", u"Азия", u"ILAsia"}, kAsia),
    continentData({u"North America", u"Северная Америка", u"ILNAme"}, kNorthAmerica),
    continentData({u"South America", u"Южная Америка", u"ILSAme"}, kSouthAmerica),
    continentData({u"Oceania", u"Океания", u"ILOcea"}, kOceania),
    continentData({u"Africa", u"Африка", u"ILAfri"}, kAfrica),
}};

constexpr ContinentInfo kNoContinent{};

const ContinentData* findContinent(int continent) {
    return continent >= 1 && continent <= kContinentCount ? &kContinents[std::size_t(continent - 1)]
                                                          : nullptr;
}

bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isLatinLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The Cyrillic letters that Windows-1251, the code page of the service and of the settings file, can carry:
// the Russian alphabet with Ё and the Ukrainian, Belarusian, Serbian and Macedonian letters.
bool isCyrillicLetter(char16_t c) {
    return (c >= 0x0401 && c <= 0x040c) || (c >= 0x040e && c <= 0x044f) || (c >= 0x0451 && c <= 0x045c) ||
           c == 0x045e || c == 0x045f || c == 0x0490 || c == 0x0491;
}

bool isPassportSign(char16_t c) {
    return QStringView(u"!(),-.@_").contains(QChar(c));
}

} // namespace

const ContinentInfo& continentInfo(int continent) {
    const ContinentData* data = findContinent(continent);
    return data ? data->info : kNoContinent;
}

Country CountryNames(int continent, int index) {
    const ContinentData* data = findContinent(continent);
    if (!data || index < 1 || index > data->info.countries)
        return {QStringLiteral("Unknown"), QStringLiteral("Неизвестная"), QStringLiteral("Unknown")};
    const CountryEntry& entry = data->countries[index - 1];
    QString shortName =
        entry.shortName.isEmpty() ? entry.english.toString().replace(u' ', u'_') : entry.shortName.toString();
    return {entry.english.toString(), entry.russian.toString(), std::move(shortName)};
}

std::optional<CountryCode> CountryCode::of(int continent, int index) {
    if (index < 0 || index > continentInfo(continent).countries)
        return std::nullopt;
    return CountryCode(continent, index);
}

std::optional<CountryCode> CountryCode::parse(QStringView text) {
    if (text.size() != 5 || text[1] != u'-')
        return std::nullopt;
    for (const qsizetype i : {0, 2, 3, 4})
        if (!isAsciiDigit(text[i].unicode()))
            return std::nullopt;
    const auto digit = [&](qsizetype i) { return text[i].unicode() - u'0'; };
    return of(digit(0), digit(2) * 100 + digit(3) * 10 + digit(4));
}

QString CountryCode::toString() const {
    return QStringLiteral("%1-%2").arg(m_continent).arg(m_index, 3, 10, QChar(u'0'));
}

bool isPassportCharacter(QChar ch) {
    const char16_t c = ch.unicode();
    return isLatinLetter(c) || isAsciiDigit(c) || isPassportSign(c) || isCyrillicLetter(c);
}

FieldCheck checkPassportField(QStringView text, int maxLength) {
    if (text.size() < 2 || text.size() > maxLength)
        return FieldCheck::Invalid;
    bool cyrillic = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (isLatinLetter(c) || isAsciiDigit(c) || isPassportSign(c))
            continue;
        if (!isCyrillicLetter(c))
            return FieldCheck::Invalid;
        cyrillic = true;
    }
    return cyrillic ? FieldCheck::PartlyValid : FieldCheck::Valid;
}

QStringView lampPicture(FieldCheck check) {
    switch (check) {
    case FieldCheck::Invalid:
        return u"LampR24";
    case FieldCheck::PartlyValid:
        return u"LampY24";
    case FieldCheck::Valid:
        return u"LampG24";
    }
    return u"LampR24";
}

} // namespace vexlar
