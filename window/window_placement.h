// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window of the given frame stands so that all of it lies inside `available`:
// where it is, when it fits there; otherwise moved the least that makes it fit, and
// never past the area's left or top edge when it is larger than the area.
QPoint fittedPosition(const QRect& frame, const QRect& available);

// Moves a window that is not yet shown onto the available area of its screen.
void fitOnScreen(QWidget& window);

// Moves a shown window again, once, after it is first exposed: by then a window manager
// has put its frame around it, which the first placement could not know.
void refitOnceFramed(QWidget& window);
