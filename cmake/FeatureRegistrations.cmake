# A layer's feature folders register themselves. Every header directly inside a feature folder
# of the layer (src/<layer>/<feature>/*.h) that declares
#   void Register<Name>Components();
# is called, in path order, by the generated
#   void Register<Layer>FeatureComponents();
# which the layer's own registration calls once. Adding a feature folder therefore edits no list:
# its registration header is found here when the build is configured (a new or changed header
# configures again).
function(petnest_feature_registrations layer function_name)
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*/*.h")
  list(SORT headers)
  set(includes "")
  set(calls "")
  foreach(header IN LISTS headers)
    file(STRINGS "${header}" declarations REGEX "^void Register[A-Za-z0-9]+Components\\(\\);")
    foreach(declaration IN LISTS declarations)
      string(REGEX REPLACE "^void (Register[A-Za-z0-9]+Components)\\(\\);.*" "\\1" call
        "${declaration}")
      file(RELATIVE_PATH relative "${CMAKE_CURRENT_SOURCE_DIR}" "${header}")
      string(APPEND includes "#include \"${relative}\"\n")
      string(APPEND calls "  ${call}();\n")
    endforeach()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated/${layer}/FeatureRegistrations.cpp")
  file(CONFIGURE OUTPUT "${generated}" CONTENT
"// Generated when the build is configured (cmake/FeatureRegistrations.cmake): the
// registrations of the ${layer} layer's feature folders.
${includes}
void ${function_name}() {
${calls}}
")
  target_sources(petnest_${layer} PRIVATE "${generated}")
endfunction()
