# The API servers as the C++ initializer of `kApiServers`, in their fixed order; a server whose
# setting is empty is left out (a release without the local development server).
function(qv_api_server_list out_list out_count)
  set(list "")
  set(count 0)
  foreach(server IN LISTS ARGN)
    if(NOT server STREQUAL "")
      string(APPEND list "\"${server}\", ")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(${out_list} "${list}" PARENT_SCOPE)
  set(${out_count} "${count}" PARENT_SCOPE)
endfunction()
