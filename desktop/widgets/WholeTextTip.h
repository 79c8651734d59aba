#pragma once

// A box too narrow for its text (an exact value of 17 digits, say) shows
// the whole text in its tool tip, so nothing is cut without a sign.

class QLineEdit;

namespace tq::desktop {

void ShowWholeTextInToolTip(QLineEdit* box);

}  // namespace tq::desktop
