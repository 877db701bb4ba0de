# cmake -P: the API server list leaves out the servers whose setting is empty.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/api_servers.cmake)

function(expect beta production local want_list want_count)
  set(servers "${beta}" "${production}" "${local}")
  qv_api_server_list(list count ${servers})
  if(NOT list STREQUAL want_list OR NOT count EQUAL want_count)
    message(FATAL_ERROR "[${beta}|${production}|${local}] gave [${list}] ${count}, not [${want_list}] ${want_count}")
  endif()
endfunction()

expect("https://b" "https://p" "http://localhost:3005" "\"https://b\", \"https://p\", \"http://localhost:3005\", " 3)
expect("https://b" "https://p" "" "\"https://b\", \"https://p\", " 2)
expect("" "https://p" "" "\"https://p\", " 1)
expect("" "" "" "" 0)

# A release sends the session over TLS only: no default server is plain http.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt lists)
foreach(name QV_API_BETA QV_API_PRODUCTION QV_API_LOCAL)
  if(NOT lists MATCHES "set\\(${name} \"(https://[^\"]*)?\" CACHE")
    message(FATAL_ERROR "the default of ${name} is neither empty nor an https address")
  endif()
endforeach()
