# Run by cpack on the installed files before it packs them. The folders that the installation
# made carry the builder's umask (drwx------ under umask 077); each gets the usual rwxr-xr-x,
# so that every build packs the same bytes and the installed folders are readable by all.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(folders ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
        list(APPEND folders "${entry}")
    endif()
endforeach()
file(CHMOD ${folders} DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
