// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

class LiveChart;

// One entry per kept run, named as its legend entry names it, that takes it off the chart;
// a menu, so keys and screen readers reach each run by its name.
class KeptRunsMenu : public QMenu {
    Q_OBJECT
public:
    KeptRunsMenu(LiveChart& live, QWidget* parent);

private:
    void fill();

    LiveChart& m_live;
};
