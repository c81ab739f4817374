// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/layout.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace tk {

namespace {

using Key = std::pair<std::string, std::string>;

// Maps a kind and name to a form layout for the whole process. Only addresses are stored, so a
// registered layout must outlive its lookups.
std::map<Key, const FormDef*>& registry()
{
    // Created on first use, so registration during static initialisation works in any order.
    static std::map<Key, const FormDef*> resources;
    return resources;
}

} // namespace

void registerResource(std::string_view kind, std::string_view name, const FormDef& layout)
{
    // Registering the same key again replaces the earlier layout.
    registry().insert_or_assign(Key(kind, name), &layout);
}

const FormDef& findResource(std::string_view kind, std::string_view name)
{
    const auto found = registry().find(Key(kind, name));
    if (found == registry().end())
        throw std::runtime_error("No resource " + std::string(name) + " of kind " + std::string(kind));
    return *found->second;
}

} // namespace tk
