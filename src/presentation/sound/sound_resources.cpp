#include "sound_resources.h"

#include "sound_names.h"

#include <QResource>

// The resource file is compiled into a static library, whose unreferenced registration object the linker may
// drop; registering it by hand on first use keeps the sounds in every program that calls us.
static void registerResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(vexlar_sounds);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace vexlar::sound {

QByteArray compiledSound(const QString& name) {
    registerResources();
    if (name.isEmpty())
        return {};
    // Uncompressed resources come without a copy, straight from the program's memory.
    const QResource resource(QLatin1String(kResourceFolder) + name);
    return resource.isValid() ? resource.uncompressedData() : QByteArray(); // empty for a folder
}

} // namespace vexlar::sound
