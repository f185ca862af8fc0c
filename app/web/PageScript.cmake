# Writes the page's script with the sizes of the three downloads, for its
# progress bar: cmake -DFOLDER=<build folder> -DTEMPLATE=<page.js.in> -P PageScript.cmake
foreach(name js wasm data)
  file(SIZE ${FOLDER}/lumidrift.${name} bytes)
  string(TOUPPER ${name} upper)
  set(LUMIDRIFT_${upper}_BYTES ${bytes})
endforeach()
configure_file(${TEMPLATE} ${FOLDER}/page.js @ONLY)
