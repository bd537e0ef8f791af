# Read by cpack before it makes each package. The package tools take the time that they record
# for the packed files from SOURCE_DATE_EPOCH: the commit's time, as the build has it.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_QUILLMOR_SOURCE_DATE_EPOCH})
