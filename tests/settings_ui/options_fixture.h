#pragma once
// What the options window tests share: a game folder and its shared folder in a temporary place, the pack
// folders searched in them, and the window with its attention messages collected instead of shown.

#include "presentation/packs/pack_locator.h"
#include "settings/options.h"
#include "settings/ui/options_window.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vexlar::test {

struct OptionsFolders {
    QTemporaryDir root;
    QString shared = root.filePath(QStringLiteral("qiv-games"));
    QString game = root.filePath(QStringLiteral("qiv-games/vexlar4"));

    OptionsFolders() { QDir().mkpath(game); }
    packs::PackLocator locator() const { return packs::PackLocator({game, shared}); }
    // A file that is there, whatever it holds: enough for the pack buttons, not for the loaders.
    void touchFile(const QString& folder, const QString& name) const {
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("not a pack");
    }
};

class QuietOptionsWindow : public TFormOptions {
public:
    QuietOptionsWindow(Options& options, OptionsWindowMemory& memory, const OptionsFolders& folders,
                       QSize screen = {1920, 1080})
        : TFormOptions(options, memory, folders.locator(), folders.shared) {
        setScreenSize(screen);
    }
    QStringList attentions;

protected:
    void showAttention(const QString& text) override { attentions << text; }
};

} // namespace vexlar::test
