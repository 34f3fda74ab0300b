/*
 * Turns stored option values into what the options window offers: the window sizes a screen can
 * show, the list entry for a stored size, the state of the back-change group, the one-digit sound
 * and music code, and a pack button's caption. Each function is a pure mapping that uses its
 * arguments and shared constants and keeps no state.
 */
#include "options_choices.h"

namespace vexlar::options_ui {

namespace {

// The sizes after the first two, each with the smallest screen that shows it (the window and its frame).
struct SizeNeed {
    int windowSize;
    QSize screen;
};
constexpr std::array<SizeNeed, 3> kSizeNeeds{{
    {3, {990, 670}},
    {4, {1290, 870}},
    {5, {1520, 1020}},
}};

} // namespace

QList<int> windowSizesFor(QSize screen) {
    QList<int> sizes{1, 2};
    for (const SizeNeed& need : kSizeNeeds) {
        // The table is in increasing order, so the first size that fails ends the list. Example: a
        // 1300 x 800 screen passes size 3, but 800 is below the 870 that size 4 needs, so the list
        // is {1, 2, 3}.
        if (screen.width() < need.screen.width() || screen.height() < need.screen.height())
            break;
        sizes << need.windowSize;
    }
    return sizes;
}

int windowSizeEntry(int windowSize, QSize screen) {
    const qsizetype entry = windowSizesFor(screen).indexOf(windowSize);
    return entry < 0 ? 0 : int(entry);
}

BackChangeGroup backChangeGroup(int backSet, bool alwaysOne) {
    if (isRandomBackSet(backSet))
        return {BackChange::Random, false, false, true};
    return {alwaysOne ? BackChange::AlwaysOne : BackChange::ByWeekday, true, true, false};
}

int soundMusicCode(bool sound, bool music) {
    if (sound && music)
        return 1;
    if (sound)
        return 2;
    if (music)
        return 3;
    return 0;
}

QString packCaption(const PackFile& file) {
    const QString name = QLatin1String(file.fileName);
    if (name == QLatin1String(kWindowGraphicsPack))
        return QStringLiteral("QivCGraph01");
    return name.endsWith(QLatin1String(".dll")) ? name.chopped(4) : name;
}

} // namespace vexlar::options_ui
