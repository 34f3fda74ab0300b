#pragma once
// Reading the files a test wrote or ships as fixtures.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vexlar::test {

// The whole file; an empty array when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace vexlar::test
