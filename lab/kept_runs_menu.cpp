// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/kept_runs_menu.h"

#include "lab/live_chart.h"

// Mirrors the chart's kept runs as menu entries, rebuilding the whole list at the start and after
// each keptRunsChanged. Choosing an entry removes that run by its index.
KeptRunsMenu::KeptRunsMenu(LiveChart& live, QWidget* parent)
    : QMenu(tr("Re&move Kept Run"), parent)
    , m_live(live)
{
    setObjectName(QStringLiteral("keptRunsMenu"));
    menuAction()->setObjectName(QStringLiteral("keptRunsMenuAction"));
    connect(&live, &LiveChart::keptRunsChanged, this, &KeptRunsMenu::fill);
    fill();
}

void KeptRunsMenu::fill()
{
    clear();
    for (std::size_t kept = 0; kept < m_live.keptFiles().size(); ++kept) {
        // Queued: the entry goes with the menu it was chosen from.
        addAction(
            tr("Remove “%1”").arg(m_live.keptName(kept)), this, [this, kept] { m_live.removeKept(kept); },
            Qt::QueuedConnection);
    }
    // With no run kept the menu is greyed out instead of opening empty.
    setEnabled(!actions().isEmpty());
}
