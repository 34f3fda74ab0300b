#include "net/account_rules/account_rules.h"

#include <QTest>

using namespace vexlar;

Q_DECLARE_METATYPE(vexlar::AccountField)
Q_DECLARE_METATYPE(vexlar::FieldCheck)

// The lamps of the account window and the service's own check of a registration come from these rules; a
// text one side takes and the other refuses would make an account that cannot be created or logged into.
class TestAccountRules : public QObject {
    Q_OBJECT

private slots:
    void fields_data() {
        QTest::addColumn<AccountField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<FieldCheck>("expected");
        using F = AccountField;
        using C = FieldCheck;
        QTest::newRow("nick, signs") << F::Nick << "Bob_(1).x@!-," << C::Invalid; // 13 characters
        QTest::newRow("nick, all signs in 12") << F::Nick << "B(o),b-.@!_1" << C::Valid;
        QTest::newRow("nick, two letters") << F::Nick << "Ab" << C::Valid;
        QTest::newRow("nick, one letter") << F::Nick << "A" << C::Invalid;
        QTest::newRow("nick, empty") << F::Nick << "" << C::Invalid;
        QTest::newRow("nick, Cyrillic") << F::Nick << QStringLiteral("Боб") << C::Invalid;
        QTest::newRow("nick, blank") << F::Nick << "Bo b" << C::Invalid;
        QTest::newRow("nick, hash") << F::Nick << "Bob#" << C::Invalid;
        QTest::newRow("nick, dollar") << F::Nick << "Bob$" << C::Invalid;
        QTest::newRow("nick, tilde") << F::Nick << "Bob~" << C::Invalid;
        QTest::newRow("nick, plus") << F::Nick << "Bob+" << C::Invalid;
        QTest::newRow("password, four") << F::Password << "abcd" << C::Valid;
        QTest::newRow("password, three") << F::Password << "abc" << C::Invalid;
        QTest::newRow("password, twelve") << F::Password << "abcdefghijkl" << C::Valid;
        QTest::newRow("password, thirteen") << F::Password << "abcdefghijklm" << C::Invalid;
        QTest::newRow("password, Cyrillic") << F::Password << QStringLiteral("пароль") << C::Invalid;
        QTest::newRow("city, Latin") << F::City << "Novosibirsk" << C::Valid;
        QTest::newRow("city, Cyrillic") << F::City << QStringLiteral("Краснодар") << C::PartlyValid;
        QTest::newRow("city, Yo") << F::City << QStringLiteral("Орёл") << C::PartlyValid;
        QTest::newRow("city, fifteen") << F::City << "Aaaaaaaaaaaaaaa" << C::Valid;
        QTest::newRow("city, sixteen") << F::City << "Aaaaaaaaaaaaaaaa" << C::Invalid;
        QTest::newRow("city, blank") << F::City << "New York" << C::Invalid;
        QTest::newRow("e-mail, three with @ inside") << F::EMail << "a@b" << C::Valid;
        QTest::newRow("e-mail, @ first") << F::EMail << "@ab" << C::Invalid;
        QTest::newRow("e-mail, @ last") << F::EMail << "ab@" << C::Invalid;
        QTest::newRow("e-mail, no @") << F::EMail << "abc" << C::Invalid;
        QTest::newRow("e-mail, second @ last") << F::EMail << "a@b@" << C::Valid;
        QTest::newRow("e-mail, thirty") << F::EMail << QString(26, u'a') + "@b.c" << C::Valid;
        QTest::newRow("e-mail, thirty-one") << F::EMail << QString(27, u'a') + "@b.c" << C::Invalid;
        QTest::newRow("e-mail, Cyrillic") << F::EMail << QStringLiteral("я@mail.ru") << C::Invalid;
    }
    void fields() {
        QFETCH(AccountField, field);
        QFETCH(QString, text);
        QFETCH(FieldCheck, expected);
        QCOMPARE(checkAccountField(field, text), expected);
    }

    void chatTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        QTest::newRow("two words and a question") << "How are_you?"
                                                  << "How_are_you_";
        QTest::newRow("Cyrillic and signs stay")
            << QStringLiteral("Привет!(ok),-.@") << QStringLiteral("Привет!(ok),-.@");
        QTest::newRow("separators of the wire") << "a$b*c~d#e"
                                                << "a_b_c_d_e";
        QTest::newRow("a character beyond the first plane") << QStringLiteral("a\U0001F600b") << "a_b";
        QTest::newRow("a lone surrogate") << QString(QChar(0xd800)) << "_";
        QTest::newRow("empty") << ""
                               << "";
    }
    void chatTexts() {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        QCOMPARE(chatText(text), sent);
    }
};

QTEST_APPLESS_MAIN(TestAccountRules)
#include "test_account_rules.moc"
