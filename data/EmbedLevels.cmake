# Turns the levels file into a C++ source: one string literal per line, so
# that no literal grows past what every compiler takes.
file(STRINGS ${INPUT} lines)
set(body "")
foreach(line IN LISTS lines)
  string(REPLACE "\\" "\\\\" line "${line}")
  string(REPLACE "\"" "\\\"" line "${line}")
  string(APPEND body "    \"${line}\",\n")
endforeach()
file(WRITE ${OUTPUT}.tmp
     "// Generated from data/levels.txt by data/EmbedLevels.cmake; edit that file.\n"
     "#include \"data/LevelFile.h\"\n\n"
     "namespace lumidrift {\n\n"
     "const std::vector<std::string_view>& embeddedLevelLines() {\n"
     "    static const std::vector<std::string_view> lines = {\n${body}    };\n"
     "    return lines;\n}\n\n}  // namespace lumidrift\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
