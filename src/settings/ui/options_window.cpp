#include "options_window.h"

#include "flags/flags.h"
#include "i18n/phrases.h"
#include "options_choices.h"
#include "pack_download.h"
#include "passport_window.h"
#include "presentation/artwork/artwork.h"
#include "presentation/card_painter.h"
#include "presentation/dialog_buttons.h"
#include "presentation/packs/packs.h"
#include "presentation/skinned_button.h"
#include "presentation/table_painter.h"
#include "settings/options.h"
#include "tab_rows.h"
#include "table_ui/balloon.h"
#include "table_ui/speed_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace vexlar {

namespace {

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
constexpr int kPercentMin = 50;
constexpr int kPercentMax = 150;
constexpr int kAnimationFrames = 40;
constexpr int kAnimationStillFrame = 35;
constexpr int kAnimationFrameMs = 90;
constexpr int kIconFrameMs = 60;
constexpr int kBalloonMs = 5000;
constexpr QPoint kIconPlace{35, 22};
const QColor kCardsCaption(200, 175, 50);

// Where the window's parts stand in each auxiliary-window design.
struct DesignGeometry {
    int clientHeight;
    int headerHeight; // 0: no header
    int panelTop;     // the divider above the tabs; -1: none
    int tabsTop;      // the tabs and the flag
    int animationTop;
    int okTop;
};

DesignGeometry designGeometry(TFormOptions::WindowDesign design) {
    switch (design) {
    case TFormOptions::WindowDesign::Concise:
        return {360, 48, 55, 80, 170, 315};
    case TFormOptions::WindowDesign::Aristocratic:
        return {375, 64, 73, 95, 185, 330};
    case TFormOptions::WindowDesign::Ribbons:
        return {410, 90, 108, 130, 220, 365};
    case TFormOptions::WindowDesign::PackBackgrounds:
        break;
    }
    return {400, 0, -1, 120, 210, 355};
}

QString pictureCode() {
    return languageEntry(Language()).pictureCode.toString();
}

FontRoles fontRolesOf(const Options& options) {
    FontRoles roles;
    roles.names = options.fontNames;
    roles.percent = options.fontSizes;
    return roles;
}

// The header plate of title style 2 ("GCap300"): a silver-grey plate with a dark rim, 300 x 64.
QImage capPlate() {
    QImage image(300, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(2, 4, 296, 56);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(150, 150, 158));
    g.setColorAt(0.5, QColor(92, 92, 100));
    g.setColorAt(1, QColor(60, 60, 66));
    p.setPen(QPen(QColor(40, 40, 44), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(body, 12, 12);
    p.setPen(QPen(QColor(215, 215, 222, 170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(4, 4, -4, -4), 9, 9);
    // A small diamond at each end.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 200, 90));
    for (const double x : {14.0, 286.0})
        p.drawPolygon(QPolygonF({QPointF(x, 26), QPointF(x + 5, 32), QPointF(x, 38), QPointF(x - 5, 32)}));
    p.end();
    return image;
}

// The red ribbon of title style 3 ("GLenta280x090"), 280 x 90, with folded ends behind.
QImage redRibbon() {
    QImage image(280, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = 280, top = 22, body = 46, fold = 18;
    for (int side = 0; side < 2; ++side) {
        const double outer = side ? w : 0, inner = side ? w - fold * 2.4 : fold * 2.4;
        const double notch = side ? w - fold * 0.9 : fold * 0.9;
        QPainterPath end;
        end.moveTo(outer, top + 10);
        end.lineTo(inner, top + 10);
        end.lineTo(inner, top + body + 10);
        end.lineTo(outer, top + body + 10);
        end.lineTo(notch, top + body / 2 + 10);
        end.closeSubpath();
        p.fillPath(end, QColor(120, 10, 20));
        p.setPen(QPen(QColor(70, 0, 10), 1));
        p.drawPath(end);
    }
    QPainterPath band;
    band.addRoundedRect(QRectF(fold * 1.6, top, w - fold * 3.2, body), 4, 4);
    QLinearGradient g(0, top, 0, top + body);
    g.setColorAt(0, QColor(235, 80, 80));
    g.setColorAt(0.45, QColor(190, 20, 30));
    g.setColorAt(1, QColor(120, 8, 18));
    p.fillPath(band, g);
    p.setPen(QPen(QColor(90, 0, 10), 1.5));
    p.drawPath(band);
    p.setPen(QPen(QColor(255, 200, 200, 140), 1));
    p.drawRoundedRect(QRectF(fold * 1.6 + 4, top + 4, w - fold * 3.2 - 8, body - 8), 3, 3);
    p.end();
    return image;
}

// The window's own animation ("GOpt"): the four aces fan out and close again. Frame 35 shows the fan
// wide open, the picture that stands when animations are off.
const QList<QImage>& optionsAnimation() {
    static const QList<QImage> frames = [] {
        QList<QImage> out;
        std::array<QImage, 4> aces;
        for (std::size_t i = 0; i < 4; ++i)
            aces[i] = artwork::cardFace(Card(6, kAllSuits[i]), layout::ImageMode::Small)
                          .scaled(40, 55, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QPointF pivot(45, 106);
        for (int k = 0; k < kAnimationFrames; ++k) {
            const double spread =
                0.5 + 0.5 * std::cos(2 * 3.14159265358979 * (k - kAnimationStillFrame) / kAnimationFrames);
            QImage frame(kAnimationSize, QImage::Format_ARGB32_Premultiplied);
            frame.fill(Qt::transparent);
            QPainter p(&frame);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            for (std::size_t i = 0; i < 4; ++i) {
                p.save();
                p.translate(pivot);
                p.rotate((double(i) - 1.5) * 17.0 * spread);
                const QRectF card(-20, -86 - 6 * spread, 40, 55);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 50));
                p.drawRoundedRect(card.translated(1.5, 1.5), 3, 3);
                QPainterPath round;
                round.addRoundedRect(card, 3, 3);
                p.setClipPath(round);
                p.drawImage(card, aces[i]);
                p.setClipping(false);
                p.setPen(QPen(QColor(70, 70, 70), 0.8));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(card, 3, 3);
                p.restore();
            }
            p.end();
            out << frame;
        }
        return out;
    }();
    return frames;
}

QCheckBox* checkBox(const char* name, QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QComboBox* comboBox(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxVisibleItems(16);
    return box;
}

QGroupBox* groupBox(const char* name, QWidget* parent) {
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

} // namespace

QCursor optionsCursor(ProgramCursor kind, bool ownCursors) {
    if (ownCursors)
        return programCursor(kind);
    switch (kind) {
    case ProgramCursor::Arrow:
        break;
    case ProgramCursor::Hand:
        return QCursor(Qt::PointingHandCursor);
    case ProgramCursor::Wait:
        return QCursor(Qt::WaitCursor);
    case ProgramCursor::Edit:
        return QCursor(Qt::IBeamCursor);
    }
    return QCursor(Qt::ArrowCursor);
}

// ---------------------------------------------------------------------------------------------------------
// Building the window

TFormOptions::TFormOptions(Options& options, OptionsWindowMemory& memory, const packs::PackLocator& packs,
                           const QString& sharedFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_options(options)
    , m_memory(memory)
    , m_packs(packs)
    , m_sharedFolder(sharedFolder)
    , m_downloader(std::make_unique<PackDownloader>(sharedFolder)) {
    setModal(true);
    setObjectName(QStringLiteral("FormOptions"));
    if (const QScreen* s = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
        m_screen = s->size();

    m_tabs = new TabRows(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_flag = new QLabel(this);
    m_flag->setObjectName(QStringLiteral("ImFlag"));
    m_animationLabel = new QLabel(this);
    m_animationLabel->setObjectName(QStringLiteral("RxGIFAn1"));
    m_ok = dialogButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        touch(m_ok);
        accept();
    });

    buildGeneralTab();
    buildCardsTab();
    buildDecksTab();
    buildGameTab();
    buildFontsTab();
    buildBackgroundTab();
    buildSaveGamesTab();
    buildDllTab();
    buildDesignTab();

    m_balloon = new Balloon(this);
    m_balloonTimer.setSingleShot(true);
    m_balloonTimer.setInterval(kBalloonMs);
    connect(&m_balloonTimer, &QTimer::timeout, m_balloon, &QWidget::hide);
    m_animationTimer.setInterval(kAnimationFrameMs);
    connect(&m_animationTimer, &QTimer::timeout, this, &TFormOptions::advanceAnimation);
    m_iconTimer.setInterval(kIconFrameMs);
    connect(&m_iconTimer, &QTimer::timeout, this, [this] {
        const int frames = packs::stripFrameCount(m_iconStrip, packs::kWindowIconFrameSize);
        if (frames > 0) {
            m_iconFrame = (m_iconFrame + 1) % frames;
            update(QRect(kIconPlace, QSize(packs::kWindowIconFrameSize, packs::kWindowIconFrameSize)));
        }
    });
    connect(m_tabs, &TabRows::currentChanged, this, [this](int tab) {
        if (tab == Cards || tab == Decks || tab == Background || tab == Dll || tab == Design)
            RefreshPackButtons();
        m_balloon->hide();
    });
    connect(m_downloader.get(), &PackDownloader::finished, this, &TFormOptions::downloadFinished);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, [this] {
        loadDesignPictures();
        LabelOptionsWindow();
        applyFonts(); // the new captions fitted to their buttons
        update();
    });

    // The design's pictures come when the window is shown (syncFromOptions), where a missing pack can be
    // reported.
    m_design = designFromOptions();
    applyDesign();
    LabelOptionsWindow();
}

TFormOptions::~TFormOptions() {
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
}

void TFormOptions::buildGeneralTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(6);

    m_multimedia = groupBox("GroupBox1", page);
    auto* grid = new QGridLayout(m_multimedia);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setVerticalSpacing(2);
    m_sound = checkBox("CheckBox1", m_multimedia);
    m_music = checkBox("CheckBox2", m_multimedia);
    m_gif = checkBox("CheckBox3", m_multimedia);
    m_fly = checkBox("CheckBox4", m_multimedia);
    m_cursors = checkBox("CheckBoxCur", m_multimedia);
    m_newButtons = checkBox("CheckBoxBut", m_multimedia);
    grid->addWidget(m_sound, 0, 0);
    grid->addWidget(m_music, 1, 0);
    grid->addWidget(m_cursors, 2, 0);
    grid->addWidget(m_gif, 0, 1);
    grid->addWidget(m_fly, 1, 1);
    grid->addWidget(m_newButtons, 2, 1);
    auto* buttons = new QHBoxLayout;
    m_speed = new TQivCardsButton(m_multimedia);
    m_speed->setObjectName(QStringLiteral("Button3"));
    m_passport = new TQivCardsButton(m_multimedia);
    m_passport->setObjectName(QStringLiteral("Button4"));
    for (TQivCardsButton* b : {m_speed, m_passport}) {
        b->setFixedHeight(30);
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    column->addWidget(m_multimedia);

    m_lan = checkBox("CheckBoxNet", page);
    column->addWidget(m_lan);
    auto* lists = new QHBoxLayout;
    m_windowSize = comboBox("ComboBoxWSize", page);
    m_language = comboBox("ComboBoxLan", page);
    m_language->setIconSize(flags::kSmallFlagSize);
    for (int language = 0; language < kLanguageCount; ++language)
        m_language->addItem(QIcon(QPixmap::fromImage(flags::languageFlag(language))),
                            languageEntry(language).name.toString());
    lists->addWidget(m_windowSize, 1);
    lists->addWidget(m_language, 1);
    column->addLayout(lists);
    column->addStretch(1);
    m_tabs->addTab(page, {});

    connect(m_sound, &QCheckBox::toggled, this, &TFormOptions::soundToggled);
    connect(m_music, &QCheckBox::toggled, this, &TFormOptions::musicToggled);
    connect(m_gif, &QCheckBox::toggled, this, &TFormOptions::gifToggled);
    connect(m_fly, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            m_options.general.flyCards = on;
    });
    connect(m_cursors, &QCheckBox::toggled, this, &TFormOptions::cursorsToggled);
    connect(m_newButtons, &QCheckBox::toggled, this, &TFormOptions::newButtonsToggled);
    connect(m_lan, &QCheckBox::toggled, this, &TFormOptions::lanToggled);
    connect(m_speed, &QPushButton::clicked, this, &TFormOptions::openSpeed);
    connect(m_passport, &QPushButton::clicked, this, &TFormOptions::openPassport);
    connect(m_windowSize, &QComboBox::currentIndexChanged, this, &TFormOptions::windowSizeChosen);
    connect(m_language, &QComboBox::currentIndexChanged, this, &TFormOptions::languageChosen);
}

void TFormOptions::buildCardsTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(8);
    m_deck = comboBox("ComboBox1", page);
    m_deck->setIconSize(flags::kSmallFlagSize);
    for (int deck = 0; deck < packs::kDeckCount; ++deck) {
        m_deck->addItem(QIcon(QPixmap::fromImage(flags::deckFlag(deck))), QString());
        m_deck->setItemData(deck, QSize(0, kDeckItemHeight), Qt::SizeHintRole);
    }
    column->addWidget(m_deck);
    m_previewLabel = new QLabel(page);
    m_previewLabel->setObjectName(QStringLiteral("Image1"));
    m_previewLabel->setFixedSize(kPreviewSize);
    column->addWidget(m_previewLabel, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::array<std::pair<const char*, const char*>, 3> packsOfDecks{{
        {"QivCards06A.dll", "ButtonDLLCardsA_1"},
        {"QivCards06B.dll", "ButtonDLLCardsB_1"},
        {"QivCards06C.dll", "ButtonDLLCardsC_1"},
    }};
    for (const auto& [file, name] : packsOfDecks) {
        const QString fileName = QLatin1String(file);
        TQivCardsButton* b = makePackButton(fileName, fileName.mid(8, 3), false, page); // "06A"
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(64, 28);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_deck, &QComboBox::currentIndexChanged, this, &TFormOptions::deckChosen);
}

void TFormOptions::buildDecksTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(8);
    m_backSet = comboBox("ComboBox2", page);
    for (int set = 0; set < packs::kBackSetCount; ++set)
        m_backSet->addItem(QString());
    column->addWidget(m_backSet);
    m_backChangeBox = groupBox("RadioGroup2", page);
    auto* radios = new QVBoxLayout(m_backChangeBox);
    radios->setSpacing(2);
    m_backChange = new QButtonGroup(this);
    for (int id = 0; id < 3; ++id) {
        auto* radio = new QRadioButton(m_backChangeBox);
        radio->setObjectName(QStringLiteral("RadioGroup2_%1").arg(id));
        m_backChange->addButton(radio, id);
        m_backChangeButtons[std::size_t(id)] = radio;
        radios->addWidget(radio);
    }
    column->addWidget(m_backChangeBox);
    TQivCardsButton* b =
        makePackButton(QStringLiteral("QivCards06B.dll"), QStringLiteral("QivCards06B"), false, page);
    b->setObjectName(QStringLiteral("ButtonDLLCardsB_2"));
    b->setFixedSize(130, 28);
    column->addWidget(b, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_backSet, &QComboBox::currentIndexChanged, this, &TFormOptions::backSetChosen);
    connect(m_backChange, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            backChangeChosen(id);
    });
}

void TFormOptions::buildGameTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 34, 6, 6);
    m_minor = groupBox("GroupBox2", page);
    m_minor->setFixedHeight(130);
    auto* boxes = new QVBoxLayout(m_minor);
    boxes->setSpacing(8);
    m_doubleDark = checkBox("CheckBox5", m_minor);
    m_showCards = checkBox("CheckBox6", m_minor);
    m_autoCollect = checkBox("CheckBox7", m_minor);
    boxes->addWidget(m_doubleDark);
    boxes->addWidget(m_showCards);
    boxes->addWidget(m_autoCollect);
    column->addWidget(m_minor);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_doubleDark, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            m_options.rules.doubleDarkScore = on;
    });
    connect(m_showCards, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            m_options.rules.showCardsAtEnd = on;
    });
    connect(m_autoCollect, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            m_options.autoCollect = on;
    });
}

void TFormOptions::buildFontsTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    m_fontRole = comboBox("ComboBoxFont", page);
    for (int role = 0; role < 4; ++role)
        m_fontRole->addItem(QString());
    m_font = new QFontComboBox(page);
    m_font->setObjectName(QStringLiteral("FontComboBox1"));
    m_font->setMaxVisibleItems(16);
    column->addWidget(m_fontRole);
    column->addWidget(m_font);
    auto* line = new QHBoxLayout;
    m_percentLabel = new QLabel(page);
    m_percentLabel->setObjectName(QStringLiteral("Label2"));
    m_percent = new QSpinBox(page);
    m_percent->setObjectName(QStringLiteral("SpinEdit1"));
    m_percent->setRange(kPercentMin, kPercentMax);
    m_percent->setMinimumWidth(70);
    m_percentLabel->setBuddy(m_percent);
    m_defaultFonts = new TQivCardsButton(page);
    m_defaultFonts->setObjectName(QStringLiteral("Button2"));
    m_defaultFonts->setFixedHeight(28);
    m_defaultFonts->setMinimumWidth(120);
    line->addWidget(m_percentLabel);
    line->addWidget(m_percent);
    line->addStretch(1);
    line->addWidget(m_defaultFonts);
    column->addLayout(line);
    m_fontWarning = new QLabel(page);
    m_fontWarning->setObjectName(QStringLiteral("Label1"));
    m_fontWarning->setWordWrap(true);
    QPalette warning = m_fontWarning->palette();
    warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
    m_fontWarning->setPalette(warning);
    column->addWidget(m_fontWarning);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_fontRole, &QComboBox::currentIndexChanged, this, &TFormOptions::fontRoleChosen);
    connect(m_font, &QFontComboBox::currentFontChanged, this, &TFormOptions::fontChosen);
    connect(m_percent, &QSpinBox::valueChanged, this, &TFormOptions::fontPercentChosen);
    connect(m_defaultFonts, &QPushButton::clicked, this, &TFormOptions::defaultFonts);
}

void TFormOptions::buildBackgroundTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(8);
    m_backgroundBox = groupBox("GroupBoxBG", page);
    auto* lists = new QVBoxLayout(m_backgroundBox);
    m_pattern = comboBox("ComboBoxBG1", m_backgroundBox);
    m_colour = comboBox("ComboBoxBG2", m_backgroundBox);
    for (int pattern = 1; pattern <= packs::kBackgroundPatterns; ++pattern)
        m_pattern->addItem(QString());
    for (int colour = 0; colour < packs::kBackgroundColours; ++colour)
        m_colour->addItem(QString());
    lists->addWidget(m_pattern);
    lists->addWidget(m_colour);
    column->addWidget(m_backgroundBox);
    TQivCardsButton* b =
        makePackButton(QStringLiteral("QivBackG03.dll"), QStringLiteral("QivBackG03"), false, page);
    b->setObjectName(QStringLiteral("ButtonDLLBackG_1"));
    b->setFixedSize(130, 28);
    column->addWidget(b, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_pattern, &QComboBox::currentIndexChanged, this, &TFormOptions::patternChosen);
    connect(m_colour, &QComboBox::currentIndexChanged, this, &TFormOptions::colourChosen);
}

void TFormOptions::buildSaveGamesTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    m_saveGamesBox = groupBox("GroupBoxSG", page);
    auto* inner = new QVBoxLayout(m_saveGamesBox);
    inner->setSpacing(6);
    m_gifRecording = checkBox("CheckBoxSG1", m_saveGamesBox);
    m_capture = comboBox("ComboBoxSG1", m_saveGamesBox);
    m_capture->addItem(QString());
    m_capture->addItem(QString());
    auto* delay = new QHBoxLayout;
    m_delayLabel = new QLabel(m_saveGamesBox);
    m_delayLabel->setObjectName(QStringLiteral("LabelSG1"));
    m_delay = new QSpinBox(m_saveGamesBox);
    m_delay->setObjectName(QStringLiteral("SpinEditSG1"));
    m_delay->setRange(10, 5000);
    m_delay->setSingleStep(10);
    m_delay->setMinimumWidth(80);
    m_delayLabel->setBuddy(m_delay);
    delay->addWidget(m_delayLabel, 1);
    delay->addWidget(m_delay);
    inner->addWidget(m_gifRecording);
    inner->addWidget(m_capture);
    inner->addLayout(delay);
    column->addWidget(m_saveGamesBox);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_gifRecording, &QCheckBox::toggled, this, &TFormOptions::gifRecordingToggled);
    connect(m_capture, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (!syncing() && entry >= 0)
            m_options.gifCapture = entry + 1;
    });
    connect(m_delay, &QSpinBox::valueChanged, this, [this](int ms) {
        if (!syncing())
            m_options.gifDelayMs = ms;
    });
}

void TFormOptions::buildDllTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(8);
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    // clang-format off
    const std::array<std::pair<const char*, const char*>, 9> buttons{{
        {"QivCards06A.dll", "ButtonDLLCardsA"}, {"QivCards06B.dll", "ButtonDLLCardsB"},
        {"QivCards06C.dll", "ButtonDLLCardsC"}, {"QivBackG03.dll", "ButtonDLLBackG"},
        {"QivCalendar01.dll", "ButtonDLLCalendar"}, {"QivRadio.rad", "ButtonRADRadio"},
        {"QivRadio02.dll", "ButtonDLLRadio"}, {"QivCVoice3.dll", "ButtonDLLVoice"},
        {"QivCGraph1.dll", "ButtonDLLGraph"},
    }};
    // clang-format on
    int k = 0;
    for (const auto& [file, name] : buttons) {
        const QString fileName = QLatin1String(file);
        QString caption;
        for (const options_ui::PackFile& pack : options_ui::kPackFiles)
            if (fileName == QLatin1String(pack.fileName))
                caption = options_ui::packCaption(pack);
        TQivCardsButton* b = makePackButton(fileName, caption, true, page);
        b->setObjectName(QLatin1String(name));
        b->setFixedHeight(28);
        b->setMinimumWidth(kDllCaptionRoom + 8); // the font gives way instead (applyFonts)
        grid->addWidget(b, k / 3, k % 3);
        ++k;
    }
    column->addLayout(grid);
    m_radioBox = groupBox("RGRadio", page);
    auto* radios = new QVBoxLayout(m_radioBox);
    radios->setSpacing(2);
    m_radioSource = new QButtonGroup(this);
    for (int id = 0; id < 2; ++id) {
        auto* radio = new QRadioButton(m_radioBox);
        radio->setObjectName(QStringLiteral("RGRadio_%1").arg(id));
        m_radioSource->addButton(radio, id);
        m_radioButtons[std::size_t(id)] = radio;
        radios->addWidget(radio);
    }
    column->addWidget(m_radioBox);
    column->addStretch(1);
    m_tabs->addTab(page, QStringLiteral("DLL"));
    connect(m_radioSource, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on || syncing())
            return;
        m_options.general.radioSource = id;
        emit radioSourceChanged(id);
    });
}

void TFormOptions::buildDesignTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(1);
    const std::array<const char*, 3> boxNames{"GroupBoxD1", "GroupBoxD2", "GroupBoxD3"};
    const std::array<const char*, 3> listNames{"ComboBoxD1", "ComboBoxD2", "ComboBoxD3"};
    std::array<QComboBox*, 3> lists{};
    for (std::size_t i = 0; i < 3; ++i) {
        m_designBoxes[i] = groupBox(boxNames[i], page);
        auto* inner = new QHBoxLayout(m_designBoxes[i]);
        inner->setContentsMargins(8, 2, 8, 4);
        lists[i] = comboBox(listNames[i], m_designBoxes[i]);
        inner->addWidget(lists[i]);
        column->addWidget(m_designBoxes[i]);
    }
    m_menuDesign = lists[0];
    m_tableDesign = lists[1];
    m_windowDesign = lists[2];
    for (QComboBox* list : {m_menuDesign, m_tableDesign})
        for (int i = 0; i < 2; ++i)
            list->addItem(QString());
    for (int i = 0; i < 4; ++i)
        m_windowDesign->addItem(QString());

    auto* bottom = new QHBoxLayout;
    m_designBoxes[3] = groupBox("GroupBoxD4", page);
    auto* salute = new QHBoxLayout(m_designBoxes[3]);
    salute->setContentsMargins(8, 2, 8, 4);
    m_touchButtons = checkBox("CheckBoxD1", m_designBoxes[3]);
    m_touchCards = checkBox("CheckBoxD2", m_designBoxes[3]);
    salute->addWidget(m_touchButtons);
    salute->addWidget(m_touchCards);
    bottom->addWidget(m_designBoxes[3], 1);
    TQivCardsButton* b =
        makePackButton(QStringLiteral("QivCGraph1.dll"), QStringLiteral("QivCGraph01"), false, page);
    b->setObjectName(QStringLiteral("ButtonDLLGraph_1"));
    b->setFixedSize(120, 28);
    bottom->addWidget(b, 0, Qt::AlignBottom);
    column->addLayout(bottom);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_menuDesign, &QComboBox::currentIndexChanged, this, &TFormOptions::menuDesignChosen);
    connect(m_tableDesign, &QComboBox::currentIndexChanged, this, &TFormOptions::tableDesignChosen);
    connect(m_windowDesign, &QComboBox::currentIndexChanged, this, &TFormOptions::windowDesignChosen);
    connect(m_touchButtons, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            m_options.general.touchButtons = on;
    });
    connect(m_touchCards, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            m_options.general.touchCards = on;
    });
}

TQivCardsButton* TFormOptions::makePackButton(const QString& fileName, const QString& caption, bool dllTab,
                                              QWidget* parent) {
    auto* b = new TQivCardsButton(caption, parent);
    b->setGrayDis(true);
    m_packButtons.append({b, fileName, dllTab});
    b->installEventFilter(this); // the balloon: disabled buttons get no enter events of their own
    connect(b, &QPushButton::clicked, this, [this, b, fileName] {
        touch(b);
        DownloadPack(fileName);
    });
    return b;
}

// ---------------------------------------------------------------------------------------------------------
// Showing the window

void TFormOptions::showEvent(QShowEvent* event) {
    if (!m_shownOnce) {
        m_shownOnce = true;
        syncFromOptions();
        m_tabs->setCurrentIndex(std::clamp(m_memory.tab, 0, TabCount - 1));
        if (parentWidget()) {
            const QRect host = parentWidget()->window()->geometry();
            move(host.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QDialog::showEvent(event);
}

void TFormOptions::setScreenSize(QSize screen) {
    m_screen = screen;
    const SyncScope scope(m_syncDepth);
    fillWindowSizes();
}

void TFormOptions::syncFromOptions() {
    {
        const SyncScope scope(m_syncDepth);
        // 1. The design and its button colours.
        m_design = designFromOptions();
        loadDesignPictures();
        applyDesign();
        // 2. Every control from the settings.
        const GeneralFlags& g = m_options.general;
        m_sound->setChecked(g.soundOn());
        m_music->setChecked(g.musicOn());
        m_gif->setChecked(g.gifAnimation);
        m_fly->setChecked(g.flyCards);
        m_cursors->setChecked(g.ownCursors);
        m_newButtons->setChecked(g.newButtons);
        m_lan->setChecked(g.lanMode);
        fillWindowSizes();
        m_language->setCurrentIndex(std::clamp(g.language, 0, kLanguageCount - 1));
        m_deck->setCurrentIndex(std::clamp(m_options.faceDeck, 0, packs::kDeckCount - 1));
        m_backSet->setCurrentIndex(std::clamp(m_options.backSet, 0, packs::kBackSetCount - 1));
        m_radioButtons[std::size_t(g.radioSource == 1 ? 1 : 0)]->setChecked(true);
        m_menuDesign->setCurrentIndex(g.menuDesign2 ? 1 : 0);
        m_tableDesign->setCurrentIndex(g.tableDesign2 ? 1 : 0);
        m_windowDesign->setCurrentIndex(int(m_design));
        m_touchButtons->setChecked(g.touchButtons);
        m_touchCards->setChecked(g.touchCards);
        m_capture->setCurrentIndex(m_options.gifCapture == 2 ? 1 : 0);
        m_delay->setValue(m_options.gifDelayMs);
        // 3. The texts.
        LabelOptionsWindow();
        // 4.-6. The back-change group, the background lists, the rules.
        syncBackChange();
        syncBackgroundLists();
        syncSaveGames();
        m_doubleDark->setChecked(m_options.rules.doubleDarkScore);
        m_showCards->setChecked(m_options.rules.showCardsAtEnd);
        m_autoCollect->setChecked(m_options.autoCollect);
        // 7. Fonts.
        showFontRole();
        applyFonts();
        // 8.-11. The preview, the animation and the speed caption.
        drawPreview();
        m_animationFrame = g.gifAnimation ? 0 : kAnimationStillFrame;
        m_animationLabel->setPixmap(QPixmap::fromImage(optionsAnimation()[m_animationFrame]));
        if (g.gifAnimation)
            m_animationTimer.start();
        else
            m_animationTimer.stop();
        updateSpeedCaption();
        // 12. Cursors and the buttons' look.
        ApplyCursors();
        for (TQivCardsButton* b : findChildren<TQivCardsButton*>())
            b->setNata(g.newButtons);
        RefreshPackButtons();
    }
    if (m_sizeFellBack) {
        m_sizeFellBack = false;
        emit windowSizeChanged(m_options.general.windowSize);
    }
    // The music box's setting asks for what the music flag says, except right after start, when the music
    // already plays as it should.
    if (m_memory.musicOneShot)
        m_memory.musicOneShot = false;
    else
        emit musicChanged(m_options.general.musicOn());
}

TFormOptions::WindowDesign TFormOptions::designFromOptions() const {
    if (m_options.general.packWindowBackgrounds)
        return WindowDesign::PackBackgrounds;
    switch (m_options.general.sideTitleStyle) {
    case 1:
        return WindowDesign::Concise;
    case 3:
        return WindowDesign::Ribbons;
    default:
        return WindowDesign::Aristocratic;
    }
}

void TFormOptions::setDesign(WindowDesign design) {
    m_design = design;
    GeneralFlags& g = m_options.general;
    g.packWindowBackgrounds = design == WindowDesign::PackBackgrounds;
    if (design == WindowDesign::Concise)
        g.sideTitleStyle = 1;
    else if (design == WindowDesign::Ribbons)
        g.sideTitleStyle = 3;
    else if (design == WindowDesign::Aristocratic)
        g.sideTitleStyle = 2;
}

// Loads the pictures the design needs from the window-graphics pack. A design whose pictures are missing
// falls back to title style 2 and says which file is missing.
void TFormOptions::loadDesignPictures() {
    const QString pack = QString::fromLatin1(options_ui::kWindowGraphicsPack);
    const QString code = pictureCode();
    m_formBackground = QImage();
    m_titleOverlay = QImage();
    m_heading = QImage();
    m_iconStrip = QImage();
    bool ok = true;
    switch (m_design) {
    case WindowDesign::Aristocratic:
        return;
    case WindowDesign::Concise:
        ok = packs::LoadPngFromPack(m_packs, packs::optionsHeadingName(code), pack, m_heading);
        break;
    case WindowDesign::Ribbons:
        ok = packs::LoadPngFromPack(m_packs, packs::titleOverlayName(u"Opt", code), pack, m_titleOverlay);
        break;
    case WindowDesign::PackBackgrounds:
        ok = packs::LoadJpegFromPack(m_packs, packs::formBackgroundName(u"Opt"), pack, m_formBackground) &&
             packs::LoadPngFromPack(m_packs, packs::titleOverlayName(u"Opt", code), pack, m_titleOverlay);
        packs::LoadPngFromPack(m_packs, packs::windowIconName(u"Opt"), pack, m_iconStrip);
        break;
    }
    if (!ok) {
        missingPack(pack);
        setDesign(WindowDesign::Aristocratic);
        m_formBackground = m_titleOverlay = m_heading = m_iconStrip = QImage();
        const SyncScope scope(m_syncDepth);
        m_windowDesign->setCurrentIndex(int(m_design));
    }
}

// Size, places, colours and ground of the window in its design.
void TFormOptions::applyDesign() {
    const DesignGeometry g = designGeometry(m_design);
    setFixedSize(kWidth, g.clientHeight);
    m_tabs->setGeometry(QRect(QPoint(kTabsLeft, g.tabsTop), kTabsSize));
    m_flag->setGeometry(QRect(QPoint(kSideLeft, g.tabsTop), kFlagSize));
    m_animationLabel->setGeometry(QRect(QPoint(kSideLeft, g.animationTop), kAnimationSize));
    m_ok->setGeometry(QRect(QPoint(kSideLeft, g.okTop), kOkSize));

    const bool pack = m_design == WindowDesign::PackBackgrounds;
    QPalette windowPalette = QApplication::palette(this);
    if (pack)
        windowPalette.setColor(QPalette::Window, Qt::black);
    setPalette(windowPalette);
    // The pages keep the light palette of the controls on them.
    m_tabs->setPalette(QApplication::palette(m_tabs));
    m_tabs->setPageGradient(pack ? std::optional(std::pair(QColor(200, 180, 255), QColor(240, 220, 255)))
                                 : std::nullopt);

    m_ok->setColorSB(pack ? TQivCardsButton::DCards : TQivCardsButton::DNavy);
    m_ok->setCaptionColour(pack ? kCardsCaption : QColor(Qt::white));
    m_ok->setHoverColour(Qt::yellow);
    QList<TQivCardsButton*> red{m_speed, m_passport, m_defaultFonts};
    for (const PackButton& p : m_packButtons)
        if (!p.dllTab)
            red << p.button;
    for (TQivCardsButton* b : red) {
        b->setColorSB(pack ? TQivCardsButton::DCards : TQivCardsButton::DRed);
        b->setCaptionColour(pack ? kCardsCaption : QColor(Qt::white));
        b->setHoverColour(Qt::yellow);
    }
    for (const PackButton& p : m_packButtons) {
        if (!p.dllTab)
            continue;
        p.button->setColorSB(TQivCardsButton::DRed);
        p.button->setCaptionColour(Qt::yellow);
        p.button->setHoverColour(Qt::yellow);
    }
    m_iconFrame = 0;
    if (pack && !m_iconStrip.isNull())
        m_iconTimer.start();
    else
        m_iconTimer.stop();
    drawFlag();
    update();
}

// Buttons in the "decor" font, tab captions in the "serif" font, each at its role's percentage.
void TFormOptions::applyFonts() {
    const FontRoles roles = fontRolesOf(m_options);
    const QFont big = roles.font(TextRole::Decor, 20, true);
    for (TQivCardsButton* b : {m_ok, m_speed, m_passport})
        b->setFont(fittedCaptionFont(b, big));
    const QFont small = roles.font(TextRole::Decor, 16, false);
    m_defaultFonts->setFont(fittedCaptionFont(m_defaultFonts, small));
    // Three pack buttons stand side by side on the DLL tab: their font gives way to the longest caption.
    QFont dll = small;
    const auto widest = [this](const QFont& font) {
        int w = 0;
        for (const PackButton& p : m_packButtons)
            if (p.dllTab)
                w = std::max(w, QFontMetrics(font).horizontalAdvance(p.button->text()));
        return w;
    };
    while (dll.pixelSize() > 9 && widest(dll) > kDllCaptionRoom)
        dll.setPixelSize(dll.pixelSize() - 1);
    for (const PackButton& p : m_packButtons)
        p.button->setFont(fittedCaptionFont(p.button, p.dllTab ? dll : small));
    // A caption height of 16 as the tab control measures it: the letters' own size is smaller.
    m_tabs->setHeaderFont(roles.font(TextRole::Serif, kTabCaptionPixels, false));
}

void TFormOptions::fillWindowSizes() {
    m_sizes = options_ui::windowSizesFor(m_screen);
    m_windowSize->clear();
    for (const int size : m_sizes)
        m_windowSize->addItem(Phrase(kWindowSizeRows[std::size_t(size - 1)]));
    const int entry = options_ui::windowSizeEntry(m_options.general.windowSize, m_screen);
    m_windowSize->setCurrentIndex(entry);
    // A stored size this screen cannot show is replaced by the small window (syncFromOptions tells the main
    // window).
    if (m_options.general.windowSize != m_sizes[entry]) {
        m_options.general.windowSize = m_sizes[entry];
        m_sizeFellBack = true;
    }
}

void TFormOptions::LabelOptionsWindow() {
    const SyncScope scope(m_syncDepth);
    setWindowTitle(Phrase(row::kCaption));
    const std::array<int, TabCount> tabRows{row::kGeneral,   row::kCards, row::kDecks,
                                            row::kGame,      row::kFonts, row::kBg,
                                            row::kSaveGames, -1,          row::kDesign};
    for (int t = 0; t < TabCount; ++t)
        if (tabRows[std::size_t(t)] >= 0)
            m_tabs->setTabText(t, Phrase(tabRows[std::size_t(t)]));

    m_multimedia->setTitle(Phrase(row::kMultimedia));
    m_sound->setText(Phrase(row::kSound));
    m_music->setText(Phrase(row::kMusic));
    m_gif->setText(Phrase(row::kGifAnimation));
    m_fly->setText(Phrase(row::kFlyCards));
    m_cursors->setText(Phrase(row::kRedCursor));
    m_newButtons->setText(Phrase(row::kNewButtons));
    m_passport->setText(Phrase(row::kPassport));
    updateSpeedCaption();
    m_lan->setText(Phrase(row::kMultiplayer));
    for (int i = 0; i < m_sizes.size(); ++i)
        m_windowSize->setItemText(i, Phrase(kWindowSizeRows[std::size_t(m_sizes[i] - 1)]));

    for (int deck = 0; deck < packs::kDeckCount; ++deck)
        m_deck->setItemText(deck, Phrase(packs::deckInfo(deck).nameRow));
    for (int set = 0; set < packs::kBackSetCount; ++set)
        m_backSet->setItemText(set, Phrase(packs::backSetInfo(set).nameRow));
    m_backChangeBox->setTitle(Phrase(row::kModification));
    for (int id = 0; id < 3; ++id)
        m_backChangeButtons[std::size_t(id)]->setText(Phrase(row::kToChangeDecks + id));

    m_minor->setTitle(Phrase(row::kMinor));
    m_doubleDark->setText(Phrase(row::kDoubleDark));
    m_showCards->setText(Phrase(row::kShowCardsAtEnd));
    m_autoCollect->setText(Phrase(row::kAutoCollect));

    m_fontRole->setItemText(0, Phrase(row::kLargeFont));
    m_fontRole->setItemText(1, Phrase(row::kSmallFont));
    m_fontRole->setItemText(2, Phrase(row::kSpecialFont) + QStringLiteral(" 1"));
    m_fontRole->setItemText(3, Phrase(row::kSpecialFont) + QStringLiteral(" 2"));
    m_percentLabel->setText(Phrase(row::kScale));
    m_defaultFonts->setText(Phrase(row::kDefault));
    m_fontWarning->setText(Phrase(row::kFontWarning).replace(QStringLiteral("\n\r"), QStringLiteral("\n")));

    m_backgroundBox->setTitle(Phrase(row::kBackground));
    for (int pattern = 0; pattern < packs::kBackgroundPatterns; ++pattern)
        m_pattern->setItemText(pattern, Phrase(row::kFirstPattern + pattern));
    for (int colour = 0; colour < packs::kBackgroundColours; ++colour)
        m_colour->setItemText(colour, Phrase(packs::kBackgroundColourParts[std::size_t(colour)].nameRow));

    m_saveGamesBox->setTitle(Phrase(row::kSaveGames));
    m_gifRecording->setText(Phrase(row::kSaveAsGif));
    m_capture->setItemText(0, Phrase(row::kSaveMainWindow));
    m_capture->setItemText(1, Phrase(row::kSaveScreen));
    m_delayLabel->setText(Phrase(row::kFrameDelay));

    m_radioBox->setTitle(Phrase(row::kRadioList));
    m_radioButtons[0]->setText(Phrase(row::kFromServer));
    m_radioButtons[1]->setText(Phrase(row::kFromDisk));

    m_designBoxes[0]->setTitle(Phrase(row::kMenuDesign));
    m_designBoxes[1]->setTitle(Phrase(row::kTableDesign));
    m_designBoxes[2]->setTitle(Phrase(row::kWindowDesign));
    m_designBoxes[3]->setTitle(Phrase(row::kSalute));
    for (QComboBox* list : {m_menuDesign, m_tableDesign}) {
        list->setItemText(0, Phrase(row::kCustomizable));
        list->setItemText(1, Phrase(row::kPurple));
    }
    m_windowDesign->setItemText(0, Phrase(row::kAristocratic));
    m_windowDesign->setItemText(1, Phrase(row::kConcise));
    m_windowDesign->setItemText(2, Phrase(row::kRibbons));
    m_windowDesign->setItemText(3, Phrase(row::kPurple));
    m_touchButtons->setText(Phrase(row::kTouchButtons));
    m_touchCards->setText(Phrase(row::kTouchCards));
    drawFlag();
}

void TFormOptions::drawFlag() {
    m_flag->setPixmap(QPixmap::fromImage(flags::largeLanguageFlag(Language(), kFlagSize)));
}

void TFormOptions::updateSpeedCaption() {
    m_speed->setText(Phrase(row::kSpeed) + QStringLiteral("=") +
                     QString::number(m_options.general.flightSpeed));
}

// The jack of hearts, the queen of diamonds, the king of clubs and the ace of spades of the chosen deck,
// always as the small window shows them.
void TFormOptions::drawPreview() {
    const packs::DeckLoad load =
        packs::LoadFaceDeck(m_packs, m_options.faceDeck, m_options.backSet, layout::Scale{}, 1);
    m_preview = QImage(kPreviewSize, QImage::Format_ARGB32_Premultiplied);
    m_preview.fill(Qt::transparent);
    QPainter p(&m_preview);
    const std::array<Card, 4> cards{Card(3, Suit::Hearts), Card(4, Suit::Diamonds), Card(5, Suit::Clubs),
                                    Card(6, Suit::Spades)};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const QPoint at(int(i) * 63, 0);
        drawSlotOutline(p, at);
        p.drawImage(at + QPoint(1, 1), load.deck.face(cards[i]));
    }
    p.end();
    m_previewLabel->setPixmap(QPixmap::fromImage(m_preview));
}

void TFormOptions::syncBackChange() {
    const SyncScope scope(m_syncDepth);
    const options_ui::BackChangeGroup group =
        options_ui::backChangeGroup(m_options.backSet, m_options.backAlwaysOne);
    m_backChangeButtons[0]->setEnabled(group.weekdayEnabled);
    m_backChangeButtons[1]->setEnabled(group.alwaysOneEnabled);
    m_backChangeButtons[2]->setEnabled(group.randomEnabled);
    m_backChangeButtons[std::size_t(group.selected)]->setChecked(true);
}

void TFormOptions::syncBackgroundLists() {
    const SyncScope scope(m_syncDepth);
    m_pattern->setCurrentIndex(m_options.backgroundPattern - 1); // pattern 0 selects nothing
    m_colour->setCurrentIndex(std::clamp(m_options.backgroundColour, 0, packs::kBackgroundColours - 1));
    const bool bothPurple = m_options.general.menuDesign2 && m_options.general.tableDesign2;
    m_pattern->setEnabled(!bothPurple);
    m_colour->setEnabled(!bothPurple && m_options.backgroundPattern != 0);
}

// GIF recording works in the small window only.
void TFormOptions::syncSaveGames() {
    const SyncScope scope(m_syncDepth);
    const bool small = m_options.general.windowSize == 1;
    if (!small)
        m_options.gifRecording = false;
    m_gifRecording->setEnabled(small);
    m_gifRecording->setChecked(m_options.gifRecording);
    for (QWidget* w : std::initializer_list<QWidget*>{m_capture, m_delay, m_delayLabel})
        w->setEnabled(m_options.gifRecording);
}

void TFormOptions::showFontRole() {
    const SyncScope scope(m_syncDepth);
    const auto role = std::size_t(std::clamp(m_fontRole->currentIndex(), 0, 3));
    m_font->setCurrentFont(QFont(m_options.fontNames[role]));
    m_font->setEditText(m_options.fontNames[role]);
    m_percent->setValue(m_options.fontSizes[role]);
}

// ---------------------------------------------------------------------------------------------------------
// Control effects

void TFormOptions::soundToggled(bool on) {
    if (syncing())
        return;
    m_options.general.soundMusic = options_ui::soundMusicCode(on, m_options.general.musicOn());
    emit soundChanged(on);
}

void TFormOptions::musicToggled(bool on) {
    if (syncing())
        return;
    m_options.general.soundMusic = options_ui::soundMusicCode(m_options.general.soundOn(), on);
    emit musicChanged(on);
}

void TFormOptions::gifToggled(bool on) {
    if (syncing())
        return;
    m_options.general.gifAnimation = on;
    m_animationFrame = on ? 0 : kAnimationStillFrame;
    m_animationLabel->setPixmap(QPixmap::fromImage(optionsAnimation()[m_animationFrame]));
    if (on)
        m_animationTimer.start();
    else
        m_animationTimer.stop();
    emit gifAnimationChanged(on);
}

void TFormOptions::advanceAnimation() {
    m_animationFrame = (m_animationFrame + 1) % kAnimationFrames;
    m_animationLabel->setPixmap(QPixmap::fromImage(optionsAnimation()[m_animationFrame]));
}

void TFormOptions::cursorsToggled(bool on) {
    if (syncing())
        return;
    m_options.general.ownCursors = on;
    ApplyCursors();
    emit cursorsChanged(on);
}

void TFormOptions::newButtonsToggled(bool on) {
    if (syncing())
        return;
    m_options.general.newButtons = on;
    for (TQivCardsButton* b : findChildren<TQivCardsButton*>())
        b->setNata(on);
    emit newButtonsChanged(on);
}

void TFormOptions::lanToggled(bool on) {
    if (syncing())
        return;
    m_options.general.lanMode = on;
    emit lanModeChanged(on);
}

void TFormOptions::windowSizeChosen(int entry) {
    if (syncing() || entry < 0 || entry >= m_sizes.size())
        return;
    const int size = m_sizes[entry];
    m_options.general.windowSize = size;
    if (size != 1)
        m_options.gifRecording = false;
    emit windowSizeChanged(size);
    // The main window may have had to fall back to the program's own deck or backs in the new size.
    {
        const SyncScope scope(m_syncDepth);
        m_deck->setCurrentIndex(std::clamp(m_options.faceDeck, 0, packs::kDeckCount - 1));
        m_backSet->setCurrentIndex(std::clamp(m_options.backSet, 0, packs::kBackSetCount - 1));
    }
    syncBackChange();
    syncSaveGames();
    drawPreview();
}

void TFormOptions::languageChosen(int entry) {
    if (syncing() || !isLanguage(entry))
        return;
    m_options.general.language = entry;
    SetLanguage(entry); // relabels this window and the main window
    emit languageChanged(entry);
}

void TFormOptions::deckChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    m_options.faceDeck = entry;
    const packs::DeckLoad load = packs::LoadFaceDeck(m_packs, entry, 0, layout::Scale{}, 1);
    if (load.faceDeck != entry) {
        missingPack(packs::packFileName(packs::deckInfo(entry).pack));
        m_options.faceDeck = 0;
    }
    emit faceDeckChanged(m_options.faceDeck);
    {
        const SyncScope scope(m_syncDepth);
        m_deck->setCurrentIndex(m_options.faceDeck);
        m_backSet->setCurrentIndex(std::clamp(m_options.backSet, 0, packs::kBackSetCount - 1));
    }
    syncBackChange();
    drawPreview();
}

void TFormOptions::backSetChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    m_options.backSet = entry;
    // Leaving a random set for one that changes by weekday: "Random" gives way to "To change decks".
    if (!options_ui::isRandomBackSet(entry) && m_backChangeButtons[2]->isChecked())
        m_options.backAlwaysOne = false;
    const packs::BackLoad load =
        packs::LoadBacks(m_packs, entry, layout::isWideDeck(m_options.faceDeck), layout::ImageMode::Small);
    if (load.backSet != entry) {
        missingPack(packs::packFileName(packs::Pack::CardsB));
        m_options.backSet = 0;
    }
    emit backSetChanged(m_options.backSet);
    {
        const SyncScope scope(m_syncDepth);
        m_backSet->setCurrentIndex(std::clamp(m_options.backSet, 0, packs::kBackSetCount - 1));
        m_deck->setCurrentIndex(std::clamp(m_options.faceDeck, 0, packs::kDeckCount - 1));
    }
    syncBackChange();
}

void TFormOptions::backChangeChosen(int id) {
    if (syncing())
        return;
    m_options.backAlwaysOne = id == int(options_ui::BackChange::AlwaysOne);
}

void TFormOptions::fontRoleChosen(int) {
    if (!syncing())
        showFontRole();
}

void TFormOptions::fontChosen(const QFont& font) {
    if (syncing())
        return;
    const auto role = std::size_t(std::clamp(m_fontRole->currentIndex(), 0, 3));
    m_options.fontNames[role] = font.family();
    applyFonts();
    emit fontsChanged();
}

void TFormOptions::fontPercentChosen(int percent) {
    if (syncing() || percent < kPercentMin || percent > kPercentMax)
        return;
    const auto role = std::size_t(std::clamp(m_fontRole->currentIndex(), 0, 3));
    m_options.fontSizes[role] = percent;
    applyFonts();
    emit fontsChanged();
}

void TFormOptions::defaultFonts() {
    touch(m_defaultFonts);
    const Options defaults;
    m_options.fontNames = defaults.fontNames;
    m_options.fontSizes = defaults.fontSizes;
    applyFonts();
    showFontRole();
    emit fontsChanged();
}

void TFormOptions::patternChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    m_options.backgroundPattern = entry + 1;
    backgroundChosen();
}

void TFormOptions::colourChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    m_options.backgroundColour = entry;
    backgroundChosen();
}

// While the main menu shows the purple design the choice waits for the menu's next plain background.
void TFormOptions::backgroundChosen() {
    if (!m_options.general.menuDesign2) {
        const bool own = m_options.backgroundPattern == packs::kOwnBackgroundPattern &&
                         m_options.backgroundColour == packs::kOwnBackgroundColour;
        const QString pack = packs::packFileName(packs::Pack::Backgrounds);
        if (m_options.backgroundPattern != 0 && !own && !packOpens(pack)) {
            missingPack(pack);
            m_options.backgroundPattern = packs::kOwnBackgroundPattern;
            m_options.backgroundColour = packs::kOwnBackgroundColour;
        }
        emit backgroundChanged();
    }
    syncBackgroundLists();
}

void TFormOptions::gifRecordingToggled(bool on) {
    if (syncing())
        return;
    m_options.gifRecording = on;
    syncSaveGames();
}

void TFormOptions::menuDesignChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    GeneralFlags& g = m_options.general;
    g.menuDesign2 = entry == 1;
    QImage special;
    if (g.menuDesign2 &&
        !packs::LoadJpegFromPack(m_packs, QString::fromLatin1(packs::kSpecialBackground),
                                 QString::fromLatin1(options_ui::kWindowGraphicsPack), special)) {
        // Without the window graphics none of the purple designs can be shown.
        missingPack(QString::fromLatin1(options_ui::kWindowGraphicsPack));
        g.menuDesign2 = g.tableDesign2 = false;
        if (m_design == WindowDesign::PackBackgrounds)
            setDesign(WindowDesign::Aristocratic);
    }
    emit designsChanged();
    const SyncScope scope(m_syncDepth);
    m_menuDesign->setCurrentIndex(g.menuDesign2 ? 1 : 0);
    m_tableDesign->setCurrentIndex(g.tableDesign2 ? 1 : 0);
    if (m_windowDesign->currentIndex() != int(m_design)) {
        m_windowDesign->setCurrentIndex(int(m_design));
        applyDesign();
    }
    syncBackgroundLists();
}

void TFormOptions::tableDesignChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    GeneralFlags& g = m_options.general;
    g.tableDesign2 = entry == 1;
    if (g.tableDesign2 && !windowGraphicsLoad()) {
        missingPack(QString::fromLatin1(options_ui::kWindowGraphicsPack));
        g.menuDesign2 = g.tableDesign2 = false;
        setDesign(WindowDesign::Aristocratic);
        const SyncScope scope(m_syncDepth);
        m_menuDesign->setCurrentIndex(0);
        m_tableDesign->setCurrentIndex(0);
        m_windowDesign->setCurrentIndex(0);
        loadDesignPictures();
        applyDesign();
    }
    emit designsChanged();
    syncBackgroundLists();
}

void TFormOptions::windowDesignChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    WindowDesign design = WindowDesign(entry);
    if (design != WindowDesign::Aristocratic && !windowGraphicsLoad()) {
        missingPack(QString::fromLatin1(options_ui::kWindowGraphicsPack));
        design = WindowDesign::Aristocratic;
    }
    setDesign(design);
    loadDesignPictures(); // falls back by itself when a picture is missing
    {
        const SyncScope scope(m_syncDepth);
        m_windowDesign->setCurrentIndex(int(m_design));
    }
    applyDesign();
    emit designsChanged();
}

void TFormOptions::openSpeed() {
    touch(m_speed);
    auto* window = new TFormSpeed(m_options.general.flightSpeed, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &TFormSpeed::speedChanged, this, [this](int speed) {
        m_options.general.flightSpeed = speed;
        updateSpeedCaption();
        emit flightSpeedChanged(speed);
    });
    window->open();
}

void TFormOptions::openPassport() {
    emit soundRequested(QStringLiteral("WOpenFo"));
    touch(m_passport);
    auto* window = new TFormServerInfo(m_options, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

void TFormOptions::touch(QWidget* source) {
    if (m_options.general.touchButtons && source)
        emit touchRequested(source->mapToGlobal(source->rect().center()));
}

// ---------------------------------------------------------------------------------------------------------
// Packs

bool TFormOptions::packOpens(const QString& fileName) const {
    return m_packs.open(fileName).isOpen();
}

bool TFormOptions::windowGraphicsLoad() const {
    QImage icon;
    return packs::LoadPngFromPack(m_packs, packs::windowIconName(u"Opt"),
                                  QString::fromLatin1(options_ui::kWindowGraphicsPack), icon);
}

void TFormOptions::missingPack(const QString& fileName) {
    showAttention(packs::missingFileMessage(fileName));
}

void TFormOptions::showAttention(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QList<TQivCardsButton*> TFormOptions::packButtons(const QString& fileName) const {
    QList<TQivCardsButton*> out;
    for (const PackButton& p : m_packButtons)
        if (p.fileName == fileName)
            out << p.button;
    return out;
}

void TFormOptions::RefreshPackButtons() {
    for (const PackButton& p : m_packButtons) {
        const bool installed = !m_packs.find(p.fileName).isEmpty();
        p.button->setEnabled(!installed && !m_downloader->isBusy());
        p.button->setKLightSB(installed ? options_ui::kInstalledPackLight : 0);
    }
    // The salutes are pictures of the window-graphics pack.
    const bool graphics = !m_packs.find(QString::fromLatin1(options_ui::kWindowGraphicsPack)).isEmpty();
    m_touchButtons->setEnabled(graphics);
    m_touchCards->setEnabled(graphics);
    if (!graphics) {
        const SyncScope scope(m_syncDepth);
        m_touchButtons->setChecked(false);
        m_touchCards->setChecked(false);
        m_options.general.touchButtons = false;
        m_options.general.touchCards = false;
    }
}

bool TFormOptions::DownloadPack(const QString& fileName) {
    if (m_downloader->isBusy())
        return false;
    m_balloon->hide();
    if (!m_waitCursor) {
        QApplication::setOverrideCursor(optionsCursor(ProgramCursor::Wait, m_options.general.ownCursors));
        m_waitCursor = true;
    }
    m_downloader->DownloadPack(fileName);
    for (const PackButton& p : m_packButtons)
        p.button->setEnabled(false); // one download at a time
    return true;
}

void TFormOptions::downloadFinished(const PackDownloadResult& result) {
    emit soundRequested(result.ok ? QStringLiteral("WToMenK") : QStringLiteral("WWrongs"));
    if (m_waitCursor) {
        QApplication::restoreOverrideCursor();
        m_waitCursor = false;
    }
    RefreshPackButtons();
    emit packDownloaded(result.fileName, result.ok);
}

// ---------------------------------------------------------------------------------------------------------
// Cursors, balloons, painting, closing

void TFormOptions::ApplyCursors() {
    const bool own = m_options.general.ownCursors;
    const QCursor arrow = optionsCursor(ProgramCursor::Arrow, own);
    const QCursor hand = optionsCursor(ProgramCursor::Hand, own);
    setCursor(arrow);
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == m_percent || w->parentWidget() == m_percent)
            w->setCursor(optionsCursor(ProgramCursor::Edit, own));
        else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || w == m_tabs)
            w->setCursor(hand);
        else
            w->setCursor(arrow);
    }
    // The combo boxes' editors and the pages inside the tab control.
    for (QComboBox* list : findChildren<QComboBox*>())
        for (QWidget* inner : list->findChildren<QWidget*>())
            inner->setCursor(hand);
    for (int t = 0; t < m_tabs->count(); ++t)
        m_tabs->widget(t)->setCursor(arrow);
}

bool TFormOptions::eventFilter(QObject* watched, QEvent* event) {
    for (const PackButton& p : m_packButtons) {
        if (watched != p.button)
            continue;
        if (event->type() == QEvent::Enter) {
            m_balloon->showAt(p.button->mapToGlobal(QPoint(p.button->width() / 2, 2)), Phrase(row::kDownload),
                              {p.fileName});
            m_balloonTimer.start();
        } else if (event->type() == QEvent::Leave) {
            m_balloon->hide();
            m_balloonTimer.stop();
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormOptions::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const DesignGeometry g = designGeometry(m_design);
    switch (m_design) {
    case WindowDesign::PackBackgrounds:
        if (!m_formBackground.isNull())
            p.drawImage(rect(), m_formBackground);
        else
            p.fillRect(rect(), Qt::black);
        if (!m_titleOverlay.isNull())
            p.drawImage(QPoint((kWidth - m_titleOverlay.width()) / 2 + 20, 8), m_titleOverlay);
        if (const int frames = packs::stripFrameCount(m_iconStrip, packs::kWindowIconFrameSize); frames > 0) {
            const int s = packs::kWindowIconFrameSize;
            p.drawImage(kIconPlace, m_iconStrip, QRect(m_iconFrame % frames * s, 0, s, s));
        }
        return;
    case WindowDesign::Concise:
        p.drawImage(95, 0, m_heading);
        break;
    case WindowDesign::Aristocratic: {
        static const QImage plate = capPlate();
        constexpr int kPlateLeft = 95;
        p.drawImage(kPlateLeft, 0, plate);
        const QString caption = Phrase(row::kCaption).toUpper();
        QFont font = fontRolesOf(m_options).font(TextRole::Serif, 40, true, caption);
        // A long caption takes a smaller size rather than run onto the plate's ornaments (its ink and the
        // shadow a pixel right of it).
        while (font.pixelSize() > 12 && QFontMetrics(font).boundingRect(caption).width() + 1 > kCaptionRoom)
            font.setPixelSize(font.pixelSize() - 1);
        p.setFont(font);
        const QFontMetrics metrics(font);
        const int left = kPlateLeft + layout::rnd((plate.width() - metrics.horizontalAdvance(caption)) / 2.0);
        // The capitals stand in the middle of the plate.
        const int baseline = layout::rnd((g.headerHeight + metrics.capHeight()) / 2.0);
        p.setPen(QColor(127, 127, 0)); // half of yellow
        p.drawText(left + 1, baseline + 1, caption);
        p.setPen(Qt::yellow);
        p.drawText(left, baseline, caption);
        break;
    }
    case WindowDesign::Ribbons: {
        static const QImage ribbon = redRibbon();
        p.drawImage(105, 0, ribbon);
        // The pack's title is made for the ribbon's middle.
        p.drawImage(QPoint(105 + (ribbon.width() - m_titleOverlay.width()) / 2,
                           (ribbon.height() - m_titleOverlay.height()) / 2),
                    m_titleOverlay);
        break;
    }
    }
    // Panel1, the divider under the header.
    if (g.panelTop >= 0) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(kTabsLeft, g.panelTop, kWidth - kTabsLeft, g.panelTop);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(kTabsLeft, g.panelTop + 1, kWidth - kTabsLeft, g.panelTop + 1);
    }
}

void TFormOptions::done(int result) {
    m_memory.tab = m_tabs->currentIndex();
    m_animationTimer.stop();
    m_iconTimer.stop();
    m_balloon->hide();
    QDialog::done(result);
}

} // namespace vexlar
