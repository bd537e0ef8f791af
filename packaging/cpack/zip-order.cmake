# Run by cpack after each package generator. The ZIP generator packs the staged files in the
# order in which the file system lists them, which differs between file systems and machines,
# and stores their owners and access times: the zip is made again from the same files with
# Debian's zip, in the order of their names, without folder entries, owners or extra times.
# The files carry the commit's time (staged.cmake), which zip stores in local time: in UTC here.
if(CPACK_GENERATOR STREQUAL "ZIP")
    find_program(ZIP_PROGRAM zip REQUIRED)
    get_filename_component(stage_parent "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
    file(GLOB_RECURSE files RELATIVE "${stage_parent}" "${CPACK_TEMPORARY_DIRECTORY}/*")
    list(SORT files)
    foreach(zip IN LISTS CPACK_PACKAGE_FILES)
        file(REMOVE "${zip}")
        execute_process(
            COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${ZIP_PROGRAM}" -X -D -q -9 "${zip}" ${files}
            WORKING_DIRECTORY "${stage_parent}"
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
