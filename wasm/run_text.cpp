// SPDX-License-Identifier: GPL-3.0-or-later
#include "wasm/run_text.h"

#include "run/output.h"

#include <cstdio>
#include <cstdlib>

std::string runText(const RoomRun& run, OutputFormat format, long every, char decimalSeparator)
{
    char* data = nullptr;
    std::size_t size = 0;
    // The simulator's writers go through stdio; a stream into memory gives their bytes.
    std::FILE* file = open_memstream(&data, &size);
    if (!file)
        return {};
    Output output(file);
    writeRun(run, format, every, decimalSeparator, output);
    std::fclose(file);
    std::string text(data, size);
    std::free(data);
    return text;
}
