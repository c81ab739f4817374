// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace tk {

// The toolkit's application object: Qt's, plus the fonts and the style the stored
// layouts are made for.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
};

} // namespace tk
