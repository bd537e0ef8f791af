# Run by cpack after each package generator, for what its generators record of the machine
# rather than of the files.
#
# The ZIP generator packs the staged files in the order in which the file system lists them,
# which differs between file systems and machines, and stores their owners and access times:
# the zip is made again from the same files with Debian's zip, in the order of their names,
# without folder entries, owners or extra times. The files carry the commit's time
# (staged.cmake), which zip stores in local time: in UTC here.
#
# The NSIS generator lists the files that the uninstaller deletes in the file system's order,
# and the installer stores the time of its options page's file, which CPack writes anew for
# each package: the list is sorted, the file takes the commit's time, and makensis makes the
# installer again.
#
# The DEB generator counts in the Installed-Size field the size that the file system gives
# each folder (4 KiB on ext4, less on tmpfs), and gives the three members of the package the
# permissions that the umask gave their files (rw------- under umask 077). The field is
# counted again as dpkg-gencontrol counts it, from the packed files (each regular file's size
# in KiB rounded up, 1 for anything else), the control member packed again with it (GNU tar,
# owner root, the commit's time), and the members put together again by ar in its
# deterministic mode (rw-r--r--, owner 0, time 0), in the same order.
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
elseif(CPACK_GENERATOR STREQUAL "DEB")
    find_program(AR_PROGRAM ar REQUIRED)
    foreach(deb IN LISTS CPACK_PACKAGE_FILES)
        set(members "${deb}.members")
        file(REMOVE_RECURSE "${members}")
        file(MAKE_DIRECTORY "${members}")
        execute_process(COMMAND "${AR_PROGRAM}" t "${deb}"
            OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        string(REPLACE "\n" ";" names "${names}")
        execute_process(COMMAND "${AR_PROGRAM}" x "${deb}"
            WORKING_DIRECTORY "${members}" COMMAND_ERROR_IS_FATAL ANY)

        set(data ${names})
        list(FILTER data INCLUDE REGEX "^data\\.tar")
        execute_process(COMMAND tar -tvf "${members}/${data}"
            OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "[^\n]+" entries "${listing}")
        set(kib 0)
        foreach(entry IN LISTS entries)
            if(entry MATCHES "^-[^ ]* +[^ ]+ +([0-9]+) ")
                math(EXPR kib "${kib} + (${CMAKE_MATCH_1} + 1023) / 1024")
            else()
                math(EXPR kib "${kib} + 1")
            endif()
        endforeach()
        set(control "${members}/control-files")
        file(MAKE_DIRECTORY "${control}")
        execute_process(COMMAND tar -xf "${members}/control.tar.gz"
            WORKING_DIRECTORY "${control}" COMMAND_ERROR_IS_FATAL ANY)
        file(READ "${control}/control" fields)
        string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n"
            fields "${fields}")
        file(WRITE "${control}/control" "${fields}")
        execute_process(
            COMMAND tar --format=gnu --sort=name --owner=root --group=root --mode=a=r,u+w
                    --mtime=@$ENV{SOURCE_DATE_EPOCH} -cf - ./control ./md5sums
            COMMAND gzip -9 -n
            WORKING_DIRECTORY "${control}"
            OUTPUT_FILE "${members}/control.tar.gz"
            COMMAND_ERROR_IS_FATAL ANY)
        file(REMOVE_RECURSE "${control}")

        file(REMOVE "${deb}")
        execute_process(COMMAND "${AR_PROGRAM}" rcD "${deb}" ${names}
            WORKING_DIRECTORY "${members}" COMMAND_ERROR_IS_FATAL ANY)
        file(REMOVE_RECURSE "${members}")
    endforeach()
elseif(CPACK_GENERATOR STREQUAL "NSIS")
    find_program(MAKENSIS_PROGRAM makensis REQUIRED)
    get_filename_component(nsis_dir "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
    file(READ "${nsis_dir}/project.nsi" script)
    string(REGEX MATCH "(  Delete \"\\$INSTDIR\\\\[^\n]*\n)+" deletions "${script}")
    string(REGEX MATCHALL "[^\n]+\n" lines "${deletions}")
    list(SORT lines)
    string(CONCAT sorted ${lines})
    string(REPLACE "${deletions}" "${sorted}" script "${script}")
    file(WRITE "${nsis_dir}/project.nsi" "${script}")
    execute_process(
        COMMAND touch --date=@$ENV{SOURCE_DATE_EPOCH} "${nsis_dir}/NSIS.InstallOptions.ini"
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${MAKENSIS_PROGRAM}" -V1 project.nsi
        WORKING_DIRECTORY "${nsis_dir}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
