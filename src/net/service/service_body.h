#pragma once
// Request bodies for the game service's scripts. Both styles are application/x-www-form-urlencoded: every
// name and value is turned into Windows-1251 bytes and percent-encoded, so a value holding "&", "=" or "+"
// arrives whole. Style A joins the pairs with "&" (gid=69&nick=Ann); style B keeps an empty entry between
// each two pairs (nick=Ann&&pw=secret&&label0=0), as the service's scripts have always received them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace vexlar::service {

using FormFields = QList<std::pair<QString, QString>>;

// The name of a field of this game's record in an account: "crdvx4" + name ("crdvx4kon").
QString gameField(const QString& name);

// One name or value: Windows-1251 bytes, percent-encoded but for letters, digits and "-._~".
QByteArray formEncoded(const QString& text);
QByteArray styleA(const FormFields& fields);
QByteArray styleB(const FormFields& fields);

// A rating for sending: up to 15 significant digits with "." whatever the locale; a magnitude below
// 0.00001 (or a value that is not a number) goes as "0".
QString formatRatingForSending(double rating);

} // namespace vexlar::service
