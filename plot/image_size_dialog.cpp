// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/image_size_dialog.h"

#include "plot/command_line.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

// Asks for an image's width and height in two spin boxes that hold each side within the permitted
// limits. The boxes are the only state, and imageSize() reads them directly.
QSpinBox* sideBox(QWidget* parent, const char* name, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range must precede the value: a new spin box stops at 99 and would cut 640 down to that.
    // A starting size outside the limits is moved to the nearest one.
    box->setRange(SmallestImageSide, LargestImageSide);
    box->setSuffix(ImageSizeDialog::tr(" px"));
    box->setValue(value);
    return box;
}

} // namespace

ImageSizeDialog::ImageSizeDialog(QSize size, QWidget* parent)
    : QDialog(parent)
    , m_width(sideBox(this, "imageWidth", size.width()))
    , m_height(sideBox(this, "imageHeight", size.height()))
{
    setWindowTitle(tr("Image Size"));
    auto* form = new QFormLayout(this);
    form->addRow(tr("&Width:"), m_width);
    form->addRow(tr("&Height:"), m_height);
    form->addRow(new QLabel(tr("Each side %1 to %2 pixels.").arg(SmallestImageSide).arg(LargestImageSide), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QSize ImageSizeDialog::imageSize() const
{
    return {m_width->value(), m_height->value()};
}
