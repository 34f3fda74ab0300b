#pragma once
// The radio pack QivRadio02.dll: a logo for every station of the list shipped with the program, the logo of
// a station without one, the radio's icon playing and stopped, the volume scale and sign, and the frame
// around the chosen station's logo (the names in extras/radio/radio_files.h).

#include "pack_writer.h"
#include "sheets.h"

#include <QByteArray>
#include <vector>

namespace packbuilder {

// `stationList`: the shipped list's bytes; every logo its lines name is drawn.
bool writeRadioPack(PackWriter& writer, const QByteArray& stationList, std::vector<Labelled>* sheet);

} // namespace packbuilder
