#pragma once
// What the options window's files share: the places of its parts, the small helpers that make its controls
// and the scope in which setting a control runs no effect. Private to the window (options_window*.cpp).

#include "i18n/phrase_rows.h"
#include "presentation/artwork/picture_names.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <array>

namespace vexlar::options_parts {

// The size list's entry names by window size 1..5.
constexpr std::array<int, 5> kWindowSizeRows{phrase_row::smallWindow, phrase_row::fullScreen,
                                             phrase_row::averageWindow1, phrase_row::averageWindow2,
                                             phrase_row::largeWindow};

constexpr int kWidth = 500;
constexpr QSize kTabsSize{360, 270};
constexpr int kTabsLeft = 10;
constexpr int kSideLeft = 390;
constexpr QSize kFlagSize{100, 68};
constexpr QSize kAnimationSize{90, 120};
constexpr QSize kOkSize{90, 30};
constexpr QSize kPreviewSize{260, 96};
constexpr int kDeckItemHeight = 18;
constexpr int kTabCaptionPixels = 14;
constexpr int kCaptionRoom = 244;   // between the header plate's ornaments, 6 pixels clear of each
constexpr int kDllCaptionRoom = 96; // the DLL tab's pack buttons stand three in a row
// The window's animation, a strip of the program's own pictures, and its frame that stands while
// animations are off.
inline constexpr char16_t kAnimation[] = u"GOpt";
constexpr int kAnimationStillFrame = artwork::kAceFanOpenFrame;
constexpr int kIconFrameMs = 60;
constexpr int kBalloonMs = 5000;
constexpr QPoint kIconPlace{35, 22};
const QColor kCardsCaption(200, 175, 50);

inline QCheckBox* checkBox(const char* name, QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

inline QComboBox* comboBox(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxVisibleItems(16);
    return box;
}

inline QGroupBox* groupBox(const char* name, QWidget* parent) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Counts nested syncs: controls set while it lives run no effect.
class SyncScope {
public:
    explicit SyncScope(int& depth)
        : m_depth(depth) {
        ++m_depth;
    }
    ~SyncScope() { --m_depth; }
    SyncScope(const SyncScope&) = delete;
    SyncScope& operator=(const SyncScope&) = delete;

private:
    int& m_depth;
};

// The frames of the window's animation, cut once.
const QList<QImage>& optionsAnimation();

} // namespace vexlar::options_parts
