#pragma once
// The radio's pictures, read from the radio pack QivRadio02.dll each time they are needed (the pack is
// released again at once). A picture the pack lacks is drawn here, so the radio's icon and window always
// have something to show: a station without a logo of its own wears the pack's fallback logo.

#include "presentation/packs/pack_locator.h"

#include <QImage>
#include <QString>

namespace vexlar::radio {

class RadioPictures {
public:
    explicit RadioPictures(packs::PackLocator packs);

    // The radio's icon, playing (green) or stopped (red), 32 x 32.
    QImage radioIcon(bool playing) const;
    // A station's logo in the list (about 44 x 22) and large (in the frame).
    QImage logo(const QString& name) const;
    QImage frame() const;
    QImage volumeScale(int volume) const;
    QImage volumeSign() const;

    static constexpr QSize kIconSize{32, 32};
    static constexpr QSize kLogoSize{120, 60};

private:
    QImage load(const QString& name) const;

    packs::PackLocator m_packs;
};

} // namespace vexlar::radio
