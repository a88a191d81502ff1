# SPDX-License-Identifier: MIT
# Writes OUT/sw.js from TEMPLATE: the list of every file in OUT (relative paths, the folder
# itself as "./") and a cache name from a digest of their names and contents.
file(GLOB_RECURSE files RELATIVE ${OUT} ${OUT}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(list "\"./\"")
set(digests "")
foreach(name ${files})
    file(SHA256 ${OUT}/${name} digest)
    string(APPEND digests "${name} ${digest}\n")
    string(APPEND list ", \"${name}\"")
endforeach()
string(SHA256 content "${digests}")
string(SUBSTRING ${content} 0 16 CONTENT_HASH)
set(FILE_LIST "${list}")
configure_file(${TEMPLATE} ${OUT}/sw.js @ONLY)
