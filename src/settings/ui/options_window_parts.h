#pragma once
// What the options window's files share: the phrase rows of its texts, the places of its parts, the small
// helpers that make its controls and the scope in which setting a control runs no effect. Private to the
// window (options_window*.cpp).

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

namespace row {
constexpr int kCaption = 2;
constexpr int kGeneral = 30;
constexpr int kMultimedia = 32;
constexpr int kSound = 33;
constexpr int kMusic = 34;
constexpr int kCards = 38;
constexpr int kDecks = 39;
constexpr int kFonts = 40;
constexpr int kMinor = 43;
constexpr int kMultiplayer = 104;
constexpr int kDownload = 144;
constexpr int kPassport = 163;
constexpr int kModification = 278;
constexpr int kToChangeDecks = 279; // then "Always one", "Random"
constexpr int kGifAnimation = 282;
constexpr int kFlyCards = 283;
constexpr int kRedCursor = 284;
constexpr int kNewButtons = 285;
constexpr int kLargeFont = 286;
constexpr int kSmallFont = 287;
constexpr int kSpecialFont = 288;
constexpr int kScale = 289;
constexpr int kDefault = 290;
constexpr int kFontWarning = 291;
constexpr int kSaveGames = 292;
constexpr int kSaveAsGif = 293;
constexpr int kSaveMainWindow = 294;
constexpr int kSaveScreen = 295;
constexpr int kFrameDelay = 296;
constexpr int kSpeed = 298;
constexpr int kRadioList = 301;
constexpr int kFromServer = 302;
constexpr int kFromDisk = 303;
constexpr int kBg = 362;
constexpr int kBackground = 363;
constexpr int kFirstPattern = 365;
constexpr int kDesign = 382;
constexpr int kMenuDesign = 383;
constexpr int kTableDesign = 384;
constexpr int kWindowDesign = 385;
constexpr int kCustomizable = 386;
constexpr int kPurple = 387;
constexpr int kConcise = 388;
constexpr int kAristocratic = 389;
constexpr int kRibbons = 390;
constexpr int kSalute = 391;
constexpr int kTouchButtons = 392;
constexpr int kTouchCards = 393;
constexpr int kGame = 516;
constexpr int kDoubleDark = 549;
constexpr int kShowCardsAtEnd = 835;
constexpr int kAutoCollect = 836;
} // namespace row

// The size list's entry names by window size 1..5.
constexpr std::array<int, 5> kWindowSizeRows{44, 48, 45, 46, 47};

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
