#pragma once
// The table backgrounds of the background pack: ten patterns in seven colours, each as a JPEG of the small
// window (760 x 500) and of the largest (1520 x 1000, suffix "B"), which larger windows stretch.

#include "pack_writer.h"
#include "sheets.h"

#include <QColor>
#include <vector>

namespace packbuilder {

// Pattern 1..10 in colour 0..6 at `size`.
QImage paintBackground(int pattern, int colour, QSize size);

// Writes every colour of `patterns` (except the program's own green felt); `sheet`, when given, receives
// the small pictures.
bool writeBackgrounds(PackWriter& writer, const std::vector<int>& patterns, std::vector<Labelled>* sheet);

} // namespace packbuilder
