// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/window/form1_fixture.h"

#include "tests/support/files/file_probe.h"

#include <QFile>
#include <QTest>

// Each test gets its own window, built only after a temporary directory has become the current
// one, and TearDown destroys the window before it restores the previous directory.
void Form1Test::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_previousDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    create('.');
}

void Form1Test::TearDown()
{
    m_form.reset();
    QDir::setCurrent(m_previousDir);
}

void Form1Test::recreate(char decimalSeparator)
{
    m_form.reset();
    create(decimalSeparator);
}

void Form1Test::create(char decimalSeparator)
{
    m_form = tk::createForm<TForm1>(decimalSeparator);
    m_form->show();
    m_form->repaintNow();
}

tk::Color Form1Test::pixel(int x, int y) const
{
    const QRgb rgb = m_form->surface().pixel(x, y);
    // Qt keeps red in the high byte and tk::Color in the low one, so qRgb(0x12, 0x34, 0x56)
    // becomes 0x00563412.
    return static_cast<tk::Color>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

void Form1Test::clickAt(QPoint point)
{
    QWidget* target = m_form->childAt(point);
    // childAt() gives null where no child lies, and the window itself then takes the click.
    QWidget* receiver = target ? target : m_form.get();
    QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(m_form.get(), point));
}

QString Form1Test::recordPath() const
{
    return QDir(workDir()).canonicalPath() + QStringLiteral("/tl.txt");
}

QByteArray Form1Test::recordBytes() const
{
    return QByteArray::fromStdString(fileBytes(QFile::encodeName(recordPath()).toStdString()));
}

bool Form1Test::recordFileIsOpen() const
{
    return processHoldsOpen(QFile::encodeName(recordPath()).toStdString());
}
