// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QSize>

class QSpinBox;

// The size of the image Save Image writes, the chart's size on screen unless changed; each
// side as --size takes it.
class ImageSizeDialog : public QDialog {
    Q_OBJECT
public:
    ImageSizeDialog(QSize size, QWidget* parent = nullptr);
    QSize imageSize() const;

private:
    QSpinBox* m_width;
    QSpinBox* m_height;
};
