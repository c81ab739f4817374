// SPDX-License-Identifier: GPL-3.0-or-later
// Files whose names are not valid UTF-8 (Latin-1 bytes, as older systems and USB sticks
// write them) open from the window's file list and from the command line.
#include "plot/chart_window.h"
#include "plot/plot_chart.h"
#include "tests/support/case_name.h"
#include "tests/support/plot/plot_test_files.h"

#include <QFile>
#include <QLineSeries>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace {

using caseName::PrintTo;

struct NameCase {
    const char* name;
    std::string folder; // made inside the scratch directory; "" for none
    std::string file;
    std::string neighbour; // another file in the same folder; "" for none
    bool opens;
};

class LatinOneNames : public testing::TestWithParam<NameCase> {
protected:
    LatinOneNames()
    {
        const NameCase& given = GetParam();
        const auto folder = m_directory.file(given.folder);
        std::filesystem::create_directories(folder);
        m_path = folder / given.file;
        writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1) + recordRow(2));
        if (!given.neighbour.empty())
            writeFile(folder / given.neighbour, recordHeader() + recordRow(0));
    }

    ScratchDirectory m_directory;
    std::filesystem::path m_path;
};

// The window gets its paths as text, as Qt decodes the command line and the Open dialog's
// listing: the Latin-1 byte has become U+FFFD.
TEST_P(LatinOneNames, OpenInTheWindow)
{
    const QString decoded = QFile::decodeName(QByteArray::fromStdString(m_path.string()));
    ChartWindow window;
    const QStringList problems = window.addFiles({decoded});
    if (GetParam().opens) {
        EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        ASSERT_EQ(window.files().size(), 1u);
        EXPECT_EQ(window.chart().series(0, Quantity::Temperature)->count(), 3);
    } else {
        EXPECT_EQ(problems.size(), 1);
        EXPECT_TRUE(window.files().empty());
    }
}

// The program started with the file name's own bytes, as a shell passes them.
TEST_P(LatinOneNames, DrawnWithOutput)
{
    const auto image = m_directory.file("chart.png");
    const std::string command
        = "'" PLOT_PROGRAM "' --output '" + image.string() + "' '" + m_path.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().opens ? 0 : 1);
    EXPECT_EQ(std::filesystem::exists(image), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Names, LatinOneNames,
                         testing::Values(NameCase{"latin1_file", "", "caf\xE9.txt", "", true},
                                         NameCase{"latin1_folder_and_file", "d\xE9part", "r\xE9sultat.txt", "", true},
                                         NameCase{"utf8_beside_latin1", "", "caf\xC3\xA9.txt", "caf\xE9.txt", true},
                                         // Both decode to "caf\uFFFD.txt": which one was meant cannot be known.
                                         NameCase{"two_alike", "", "caf\xE9.txt", "caf\xE8.txt", false}),
                         caseName::FromParam());

} // namespace
