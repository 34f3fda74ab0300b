#pragma once
// The compiled-in sounds (the effects and the melody), by name.

#include <QByteArray>
#include <QString>

namespace vexlar::sound {

// The resource's bytes; empty when the program holds no sound of that name.
QByteArray compiledSound(const QString& name);

} // namespace vexlar::sound
