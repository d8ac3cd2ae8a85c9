# The host's nlohmann-json3-dev for a cross build: its target, with its
# headers copied out of /usr/include into the build folder, so that the cross
# compiler does not search the host's /usr/include.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake)
if(nlohmann_json_FOUND)
  file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/host-headers)
endif()
