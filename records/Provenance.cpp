// The version text and the record written beside a CSV file.
#include "Provenance.h"

#include "BuildVersion.h"
#include "VisibleText.h"

#include <cstdio>
#include <ctime>
#include <regex>

namespace {

// A JSON string of `text`; a byte that is not part of valid UTF-8 (a file
// name in another encoding) becomes U+FFFD, so that the record stays valid JSON.
std::string JsonString(const std::string& text)
{
    std::string quoted = "\"";
    // Steps by whole UTF-8 characters, not bytes, so a character of several bytes is copied in one
    // piece. A length of 0 marks a byte that starts no valid character.
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t length = Utf8CharacterLength(text, i);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (length == 0) {
            quoted += "\\ufffd";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            quoted += escape;
        } else {
            quoted.append(text, i, length);
        }
        // An invalid byte still moves the index on by one; adding its length of 0 would repeat it
        // for ever.
        i += length == 0 ? 1 : length;
    }
    return quoted + '"';
}

std::string UtcTime(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    // Seconds and milliseconds come from one count, so they cannot disagree: 90061007 ms splits
    // into 90061 s and 7 ms, written as 1970-01-02T01:01:01.007Z.
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = milliseconds / 1000;
    std::tm utc{};
    // Fills the caller's own structure, where gmtime would use a static one that threads share.
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds % 1000));
    return text;
}

}  // namespace

std::string VersionText(const std::string& program)
{
    return program + ' ' + ProgramVersion + " (source revision " + SourceRevision + ')';
}

std::string PackageVersion()
{
    return PackageVersion(ProgramVersion, SourceRevision);
}

std::string PackageVersion(const std::string& version, const std::string& revision)
{
    // TAG, TAG-N-gHASH or HASH, then -dirty; or "unknown" outside git. The commit
    // is labelled gHASH, so that a hash of digits alone stays as it is written.
    static const std::regex Described("(?:(?:.*-[0-9]+-g)?([0-9a-f]{4,})|.*?)(-dirty)?");
    std::smatch parts;
    // The first group holds the commit's hash and the second "-dirty": "1.0-3-g5dcff02-dirty"
    // gives "5dcff02" and "-dirty", so the label becomes "g5dcff02.dirty". A plain tag such as
    // "1.0" sets neither group, and the version stays bare.
    std::regex_match(revision, parts, Described);
    std::string label = parts[1].matched ? 'g' + parts[1].str() : "";
    // The dot only joins the word to a hash: a changed tag "1.0-dirty" is labelled "+dirty" alone.
    if (parts[2].matched) label += label.empty() ? "dirty" : ".dirty";
    return label.empty() ? version : version + '+' + label;
}

std::string RecordJson(const RunRecord& record)
{
    // Both lists are joined before the object is put together. A separator goes in only when
    // something is already there, so an empty list becomes [] and no comma trails.
    std::string arguments;
    for (const std::string& argument : record.CommandLine)
        arguments += (arguments.empty() ? "" : ", ") + JsonString(argument);
    std::string inputs;
    for (const InputFileRecord& input : record.Inputs)
        inputs += std::string(inputs.empty() ? "" : ", ") + "{\"role\": " + JsonString(input.Role) +
                  ", \"path\": " + JsonString(input.Path) + ", \"sha256\": " + JsonString(input.Sha256) + "}";
    // Starting from a std::string makes each + join text. Texts go through JsonString, so that a
    // quote or backslash in a path cannot break the object; runs and the seed are bare numbers,
    // and a missing seed is null.
    return std::string("{\n") +                                                              //
           "  \"program\": " + JsonString(record.Program) + ",\n" +                          //
           "  \"version\": " + JsonString(ProgramVersion) + ",\n" +                          //
           "  \"revision\": " + JsonString(SourceRevision) + ",\n" +                         //
           "  \"command_line\": [" + arguments + "],\n" +                                    //
           "  \"inputs\": [" + inputs + "],\n" +                                             //
           "  \"start\": " + JsonString(UtcTime(record.Start)) + ",\n" +                     //
           "  \"end\": " + JsonString(UtcTime(record.End)) + ",\n" +                         //
           "  \"runs\": " + std::to_string(record.Runs) + ",\n" +                            //
           "  \"seed\": " + (record.Seed ? std::to_string(*record.Seed) : "null") + ",\n" +  //
           "  \"generator\": " + JsonString(record.Generator) + "\n}\n";
}
