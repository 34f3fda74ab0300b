#pragma once
// The buttons of the game's windows wear the game's skin: navy with white captions that turn yellow under
// the mouse, grey when they cannot be pressed.

#include "skinned_button.h"

class QBoxLayout;
class QDialog;

namespace vexlar {

TQivCardsButton* dialogButton(const QString& text, QWidget* parent);

// The "Ok" button that closes a window: the default button, centred at the end of `layout`.
TQivCardsButton* addOkButton(QDialog* dialog, QBoxLayout* layout);

} // namespace vexlar
