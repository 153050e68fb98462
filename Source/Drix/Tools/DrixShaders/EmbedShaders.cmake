# cmake -DOUTPUT=<file.cpp> -DSOURCES="<a.glsl>;<b.glsl>" -P EmbedShaders.cmake
# Writes every GLSL source as a string constant named kGlsl_<file name with
# dots as underscores>, e.g. DebugFont.vs.glsl -> kGlsl_DebugFont_vs_glsl.
set(content "// Generated from the GLSL sources; do not edit.\n")
foreach(source IN LISTS SOURCES)
  get_filename_component(name "${source}" NAME)
  string(REPLACE "." "_" name "${name}")
  file(READ "${source}" text)
  string(APPEND content "extern const char kGlsl_${name}[] = R\"glsl(${text})glsl\";\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${content}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
