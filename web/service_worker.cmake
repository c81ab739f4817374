# SPDX-License-Identifier: GPL-3.0-or-later
# sw.js from its template: the folder's files to cache (FILES, relative to FOLDER, joined by
# "|") and a version made of their contents, so that any changed file renews the cache.
# cmake -D FOLDER=... -D FILES=... -D TEMPLATE=... -D OUTPUT=... -P service_worker.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(hashes)
set(quoted "'./'")
foreach(name IN LISTS FILES)
    file(SHA256 ${FOLDER}/${name} hash)
    string(APPEND hashes "${hash} ${name}\n")
    string(APPEND quoted ", '${name}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 WEB_VERSION)
set(WEB_FILES "${quoted}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
