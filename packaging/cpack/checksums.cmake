# Run by cpack after each package generator: SHA256SUMS in the packages' folder lists the
# packages made, in the form that `sha256sum -c SHA256SUMS` checks in that folder. The zip and
# the installer of one version come from two generators, both named CPACK_PACKAGE_FILE_NAME:
# the lines of the one made first stay; lines of other versions' packages go.
set(sums "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
set(made)
set(entries)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name "${package}" NAME)
    file(SHA256 "${package}" hash)
    list(APPEND made "${name}")
    list(APPEND entries "${name}|${hash}")
endforeach()
if(EXISTS "${sums}")
    file(STRINGS "${sums}" earlier)
    foreach(line IN LISTS earlier)
        string(SUBSTRING "${line}" 66 -1 name)
        string(FIND "${name}" "${CPACK_PACKAGE_FILE_NAME}." at)
        if(at EQUAL 0 AND NOT name IN_LIST made AND EXISTS "${CPACK_PACKAGE_DIRECTORY}/${name}")
            string(SUBSTRING "${line}" 0 64 hash)
            list(APPEND entries "${name}|${hash}")
        endif()
    endforeach()
endif()
# In the order of the names, whichever generator ran first.
list(SORT entries)
list(TRANSFORM entries REPLACE "^(.*)\\|(.*)$" "\\2  \\1\n")
string(CONCAT text ${entries})
file(WRITE "${sums}" "${text}")
