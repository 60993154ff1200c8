# Checks that the files of one folder of src/ include only from the folders it may use: every
# #include "..." must begin with one of those folders and a slash (system headers, <...>, are not
# looked at). The build runs it for each folder (ironpaw_check_includes in src/CMakeLists.txt):
#
#   cmake -DSRC=<src> -DFOLDER=<folder> -DMAY=<folder,folder,...> -DSTAMP=<file> -P check_includes.cmake
#
# It stops with the offending lines, or writes STAMP so that the build runs it again only when a
# file of the folder changes.
string(REPLACE "," ";" may "${MAY}")
file(GLOB_RECURSE files "${SRC}/${FOLDER}/*.cpp" "${SRC}/${FOLDER}/*.h")
set(wrong "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
    set(allowed FALSE)
    foreach(folder IN LISTS may)
      string(FIND "${path}" "${folder}/" at)
      if(at EQUAL 0)
        set(allowed TRUE)
        break()
      endif()
    endforeach()
    if(NOT allowed)
      file(RELATIVE_PATH name "${SRC}" "${file}")
      string(APPEND wrong "\n  src/${name}: #include \"${path}\"")
    endif()
  endforeach()
endforeach()
if(wrong)
  string(REPLACE ";" ", " may_text "${may}")
  message(FATAL_ERROR "src/${FOLDER} may include only from ${may_text}; these lines go elsewhere:${wrong}")
endif()
file(WRITE "${STAMP}" "")
