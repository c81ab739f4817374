// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/save_dialog.h"

#include "lab/file_ending.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>

// Asks for a path to save to and shows failures in a message box. The first function blocks until
// the dialog closes and uses the selected filter's position in `choices` to find the ending; the
// second returns while its box is still open. `choices` needs at least one entry, as its first
// gives the starting suffix.
QString askSavePath(QWidget* parent, const QString& title, const std::vector<SaveChoice>& choices, std::size_t* chosen)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const SaveChoice& choice : choices)
        filters.append(choice.filter);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(choices.front().suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(choices[static_cast<std::size_t>(filters.indexOf(filter))].suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // A selected filter that is not in the list gives -1, which becomes 0, the first format.
    const auto index = static_cast<std::size_t>(std::max(qsizetype{0}, filters.indexOf(dialog.selectedNameFilter())));
    if (chosen)
        *chosen = index;
    // A desktop's own dialog may leave the ending out.
    return withEnding(dialog.selectedFiles().constFirst(), QLatin1Char('.') + choices[index].suffix);
}

void showFailure(QWidget* parent, const QString& problem)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), problem, QMessageBox::Ok,
                                parent);
    // Nothing here waits for the box, so it deletes itself on closing.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
