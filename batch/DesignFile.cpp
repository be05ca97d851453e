// Reading a design file, checking every header name and value.
#include "DesignFile.h"

#include "ValueList.h"
#include "VisibleText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// Turns the text of a comma-separated design into points, stopping at the first problem with a
// DesignFileError that says where it is. The first line that isn't blank becomes the list of
// columns, and each later one is split the same way and matched to that list by position. A row
// starts from the caller's base values, and its fields then overwrite what the header names. Only
// a row that passes every check joins the design. Reading from disk just gathers the bytes and
// hands them to the same parser.
constexpr const char* SeedColumn = "seed";

// What a column of the file sets.
struct Column {
    enum Kind { Parameter, Option, Seed } What;
    // A seed column holds 0 here, and nothing reads it.
    int Index;  // into ParameterTable or OptionTable
    std::string Name;
};

// The seed's name comes last, so the list ends without a stray separator.
std::string AllowedColumns()
{
    std::string names;
    for (const ParameterInfo& parameter : ParameterTable) names += std::string(parameter.Column) + ", ";
    for (const OptionInfo& option : OptionTable) names += std::string(option.Option) + ", ";
    return names + SeedColumn;
}

std::string Quoted(std::string_view text)
{
    return "\"" + VisibleText(text) + "\"";
}

// A field without the blanks around it and one pair of double quotes.
std::string_view Unquoted(std::string_view field)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!field.empty() && blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && blank(field.back())) field.remove_suffix(1);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    // Blanks inside the quotes stay.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    return field;
}

// Every comma separates, even one between quotes. "1,,3" gives three fields with the middle one
// empty, and "1,2," gives three with the last one empty. The views point into the caller's text,
// which must outlive them.
std::vector<std::string_view> FieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = line.find(',');
        fields.push_back(Unquoted(line.substr(0, comma)));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

std::vector<Column> ReadHeader(std::string_view line, int lineNumber)
{
    std::vector<Column> columns;
    for (const std::string_view name : FieldsOf(line)) {
        std::optional<Column> column;
        for (int p = 0; p < NumParameters; ++p)
            if (name == ParameterTable[p].Column) column = Column{Column::Parameter, p, std::string(name)};
        for (std::size_t o = 0; o < OptionTable.size(); ++o)
            if (name == OptionTable[o].Option) column = Column{Column::Option, static_cast<int>(o), std::string(name)};
        if (name == SeedColumn) column = Column{Column::Seed, 0, std::string(name)};
        // Each accepted name is already in the list, so its size plus one is this name's position,
        // counted from 1.
        const std::string where =
            "line " + std::to_string(lineNumber) + ", column " + std::to_string(columns.size() + 1) + ": ";
        if (!column) throw DesignFileError(where + Quoted(name) + " is not a column; allowed: " + AllowedColumns());
        for (const Column& earlier : columns)
            if (earlier.Name == name) throw DesignFileError(where + Quoted(name) + " is named twice; allowed: once");
        columns.push_back(*column);
    }
    return columns;
}

// A whole number in min..max, or throws ValueError.
std::int64_t NumberIn(std::string_view text, std::int64_t min, std::int64_t max)
{
    // The comparison is made in 64 bits, before a caller narrows the result: a seed of 4294967296
    // is refused here instead of wrapping to 0.
    const std::int64_t value = ParseWholeNumber(text);
    if (value < min || value > max) throw ValueError(std::string(text) + " is not allowed");
    return value;
}

// 0 or 1, and the words for them that R and pandas write.
bool OptionValue(std::string_view text)
{
    std::string lower(text);
    // Taking the character as unsigned matters, because tolower is undefined for negative values
    // other than EOF.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "1" || lower == "true") return true;
    if (lower == "0" || lower == "false") return false;
    throw ValueError(std::string(text) + " is not allowed");
}

// Sets the point's value in `column` from `text`, or throws DesignFileError.
void ReadField(const Column& column, std::string_view text, DesignPoint& point, const std::string& where)
{
    // Declared outside the try block and filled before the text is parsed, so the handler can name
    // what is allowed.
    std::string allowed;
    try {
        switch (column.What) {
        case Column::Parameter: {
            const ParameterInfo& info = ParameterTable[column.Index];
            allowed = AllowedValues(column.Index);
            point.Values[column.Index] = static_cast<int>(NumberIn(text, info.Min, info.Max));
            // A value can lie between Min and Max and still be refused here.
            if (!IsAllowedValue(column.Index, point.Values[column.Index]))
                throw ValueError(std::string(text) + " is not allowed");
            break;
        }
        case Column::Option:
            allowed = "0 or 1 (or FALSE and TRUE)";
            point.Options.*OptionTable[column.Index].Field = OptionValue(text);
            break;
        case Column::Seed:
            allowed = "0 to 4294967295";
            point.Seed = static_cast<std::uint32_t>(NumberIn(text, 0, std::numeric_limits<std::uint32_t>::max()));
            break;
        }
    } catch (const ValueError& error) {
        throw DesignFileError(where + Quoted(text) + ": " + error.what() + "; allowed: " + allowed);
    }
}

}  // namespace

Design ReadDesign(std::string_view text, const ParameterValues& values, const RuleOptions& options)
{
    Design design;
    std::vector<Column> columns;
    int lineNumber = 0;
    bool headerRead = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // npos + 1 would wrap to 0 and remove nothing, so a last line without a newline would be
        // read forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank lines count too, so messages give the line's number in the file.
        ++lineNumber;
        // Unquoted strips only spaces and tabs, so a carriage return left here would stick to the
        // last field.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (Unquoted(line).empty()) continue;
        if (!headerRead) {
            columns = ReadHeader(line, lineNumber);
            headerRead = true;
            continue;
        }
        const std::string where = "line " + std::to_string(lineNumber);
        const std::vector<std::string_view> fields = FieldsOf(line);
        // Equal counts also keep fields[c] in bounds below.
        if (fields.size() != columns.size())
            throw DesignFileError(where + ": " + std::to_string(fields.size()) + " fields; allowed: " +
                                  std::to_string(columns.size()) + ", one per column of the header");
        // Built anew for each row, so nothing carries over from the row above. The seed stays
        // unset unless the file has a seed column.
        DesignPoint point{values, options, std::nullopt};
        for (std::size_t c = 0; c < columns.size(); ++c)
            ReadField(columns[c], fields[c], point, where + ", column " + columns[c].Name + ": ");
        // Judges the values together, so it has to wait until the whole row is read.
        if (const std::string reason = InadmissibleReason(point.Values); !reason.empty())
            throw DesignFileError(where + ": " + reason);
        design.Points.push_back(point);
    }
    if (!headerRead) throw DesignFileError("the file is empty; allowed: a header, then one line per point");
    if (design.Points.empty())
        throw DesignFileError("line " + std::to_string(lineNumber + 1) +
                              ": the design has no points; allowed: one line per point after the header");
    for (const Column& column : columns) {
        if (column.What == Column::Parameter) design.SetsParameter[column.Index] = true;
        if (column.What == Column::Option) design.SetsOption[column.Index] = true;
    }
    return design;
}

Design ReadDesignFile(const std::string& path, const ParameterValues& values, const RuleOptions& options)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw DesignFileError(std::string("cannot read it: ") + std::strerror(errno));
    std::string text;
    char block[65536];
    while (const std::size_t got = std::fread(block, 1, sizeof block, file)) text.append(block, got);
    // A read error and the end of the file both end the loop, and ferror tells them apart. errno
    // is saved before fclose, which may change it.
    const int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (error != 0) throw DesignFileError(std::string("cannot read it: ") + std::strerror(error));
    return ReadDesign(text, values, options);
}
