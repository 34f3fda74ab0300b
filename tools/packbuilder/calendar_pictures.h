#pragma once
// The calendar pack QivCalendar01.dll: the tile page, the twelve signs of the zodiac, the twelve animals of
// the Chinese years and every holiday picture the holiday table names (extras/calendar/calendar_names.h).

#include "pack_writer.h"
#include "sheets.h"

#include <QImage>
#include <QString>
#include <vector>

namespace packbuilder {

// Writes every picture of the pack; `sheet`, when given, receives each picture on the tile page where the
// menu shows it.
bool writeCalendar(PackWriter& writer, std::vector<Labelled>* sheet);

// One picture of the pack by its name, null for a name the pack does not hold.
QImage calendarPicture(const QString& name);

} // namespace packbuilder
