// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tk {

class Form;

inline constexpr int mbOk = 0;
inline constexpr int mbOkCancel = 1;
inline constexpr int idOk = 1;
inline constexpr int idCancel = 2;

// Modal: runs its own event loop, so timers and paints go on behind it. Returns idOk for
// OK and idCancel for Cancel or any other dismissal. When it closes, the form becomes
// active again and raises its activation event once.
int messageBox(Form& form, const QString& text, const QString& caption, int flags);

} // namespace tk
