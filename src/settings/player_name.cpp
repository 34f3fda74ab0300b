/*
 * Accepts a name only when no character is a control, line separator or paragraph separator and
 * some character is not a plain space, so an empty name fails.
 */
#include "player_name.h"

#include <algorithm>

namespace vexlar {

bool isAcceptablePlayerName(QStringView name) {
    const bool controlFree = std::none_of(name.begin(), name.end(), [](QChar c) {
        const auto category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line ||
               category == QChar::Separator_Paragraph;
    });
    const bool notBlank = std::any_of(name.begin(), name.end(), [](QChar c) { return c != u' '; });
    return controlFree && notBlank;
}

} // namespace vexlar
