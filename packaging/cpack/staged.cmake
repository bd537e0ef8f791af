# Run by cpack on the installed files before it packs them, so that every build of a commit
# packs the same bytes. The folders that the installation made carry the builder's umask
# (drwx------ under umask 077): each gets the usual rwxr-xr-x, which also keeps the installed
# folders readable by all. Each file and folder takes the commit's time (options.cmake) rather
# than the time it was built or checked out, for the packages that store it.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(folders ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
        list(APPEND folders "${entry}")
    endif()
endforeach()
file(CHMOD ${folders} DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
execute_process(
    COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH}
            ${entries} ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
    COMMAND_ERROR_IS_FATAL ANY)
