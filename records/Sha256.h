// SHA-256 (FIPS 180-4) of a file's bytes, so that a record can tell which
// contents an input file had when it was read. Small and dependency-free:
// input files are read whole and bounded (InputFile.h).
#pragma once

#include <string>
#include <string_view>

// The digest of `bytes` as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view bytes);
