// The text of docs/parse.schema.json, built in from that file (CMake writes it into
// parse_schema_text.cpp), so the schema of the parse document is written in one place.
#pragma once

#include <string_view>

namespace cmdline::generate {

extern const std::string_view kParseSchemaText;

}  // namespace cmdline::generate
