// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/locked_output.h"
#include "run/output.h"

#include <functional>
#include <optional>
#include <string>

struct FileFailure {
    enum class Stage { Opening, Writing };
    Stage stage;
    std::string reason; // the refusal, or the system's text for `error`
    int error = 0;      // the error number of a failed write
};

// Writes what `write` puts out into the file at `path`. A regular file is emptied only once
// it holds the lock the window holds while recording, so saving never overwrites a record
// being made. Nothing when every byte reached the file.
std::optional<FileFailure> writeLockedFile(const std::string& path, const std::function<void(Output&)>& write,
                                           WriteTarget target = WriteTarget::AnyFile);
