// Reading a design, checking every column name and value.
#include "Design.h"

#include "InputFile.h"
#include "Sha256.h"
#include "ValueList.h"
#include "VisibleText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

namespace {

// Turns a table of texts, or the CSV text or file it comes from, into checked design points.
// DesignTableOf splits the text into rows and notes the place of each for messages; ReadDesign
// matches the header to the parameter and option tables once, then reads every row through those
// columns. Each point starts from the caller's base values, takes its fields and is then checked
// as a whole. ReadDesignFile joins the two steps and can hash the bytes it read.
constexpr const char* SeedColumn = "seed";

// What a column of the design sets.
struct Column {
    // Decides which table Index points into; for Seed, Index is 0 and not used.
    enum Kind { Parameter, Option, Seed } What;
    int Index;  // into ParameterTable or OptionTable
    std::string Name;
};

std::string AllowedColumns()
{
    std::string names;
    for (const ParameterInfo& parameter : ParameterTable) names += std::string(parameter.Column) + ", ";
    for (const OptionInfo& option : OptionTable) names += std::string(option.Option) + ", ";
    return names + SeedColumn;
}

// Names must match exactly, case included. The result keeps the header's order, so columns[c]
// describes field c of every row.
std::vector<Column> ReadHeader(const DesignTable& table)
{
    std::vector<Column> columns;
    for (const std::string& name : table.Columns) {
        std::optional<Column> column;
        for (int p = 0; p < NumParameters; ++p)
            if (name == ParameterTable[p].Column) column = Column{Column::Parameter, p, name};
        for (std::size_t o = 0; o < OptionTable.size(); ++o)
            if (name == OptionTable[o].Option) column = Column{Column::Option, static_cast<int>(o), name};
        if (name == SeedColumn) column = Column{Column::Seed, 0, name};
        // Counts from 1: when the third name is looked at, two columns are stored and the message
        // says "column 3".
        const std::string where = table.HeaderPlace + "column " + std::to_string(columns.size() + 1) + ": ";
        if (!column) throw DesignError(where + QuotedExcerpt(name) + " is not a column; allowed: " + AllowedColumns());
        // With a repeated name, the later field would silently overwrite the earlier one in each
        // point.
        for (const Column& earlier : columns)
            if (earlier.Name == name) throw DesignError(where + QuotedExcerpt(name) + " is named twice; allowed: once");
        columns.push_back(*column);
    }
    return columns;
}

// 0 or 1, and the words for them that R and pandas write. Throws ValueError.
bool OptionValue(std::string_view text)
{
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for the negative values
    // that a plain char can hold.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const ValueRange range{0, 1, 1, "0 or 1 (or FALSE and TRUE)"};
    if (lower == "true") return true;
    if (lower == "false") return false;
    // The range admits only 0 and 1, so anything else throws here. The unlowered text is passed
    // on.
    return ReadWholeNumber(text, range) == 1;
}

// Sets the point's value in `column` from `text`, or throws DesignError.
void ReadField(const Column& column, std::string_view text, DesignPoint& point, const std::string& where)
{
    try {
        switch (column.What) {
        case Column::Parameter:
            point.Values[column.Index] = static_cast<int>(ReadWholeNumber(text, ParameterRange(column.Index)));
            break;
        // Field is a pointer to a member of RuleOptions, so one line sets whichever option the
        // column names.
        case Column::Option: point.Options.*OptionTable[column.Index].Field = OptionValue(text); break;
        case Column::Seed: point.Seed = static_cast<std::uint32_t>(ReadWholeNumber(text, SeedRange())); break;
        }
    } catch (const ValueError& error) {
        // A ValueError knows only what is allowed; the row, the column and the text refused are
        // added here.
        throw DesignError(where + QuotedExcerpt(text) + ": " + error.what());
    }
}

// A field without the blanks around it and one pair of double quotes.
std::string_view Unquoted(std::string_view field)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!field.empty() && blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && blank(field.back())) field.remove_suffix(1);
    // A lone quote is left as it is, hence the size test. Blanks inside the quotes stay, as
    // trimming is done by now.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    return field;
}

// There is one field more than there are commas: "1,,3" gives three with an empty one in the
// middle, and a comma at the end adds an empty last field.
std::vector<std::string> FieldsOf(std::string_view line)
{
    std::vector<std::string> fields;
    for (;;) {
        const auto comma = line.find(',');
        fields.emplace_back(Unquoted(line.substr(0, comma)));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

}  // namespace

Design ReadDesign(const DesignTable& table, const ParameterValues& values, const RuleOptions& options)
{
    // The header is read first, so a wrong column name is reported before any value is.
    const std::vector<Column> columns = ReadHeader(table);
    Design design;
    for (const DesignTable::Row& row : table.Rows) {
        // Columns that the design lacks keep these base values, and the seed stays empty unless a
        // seed column fills it.
        DesignPoint point{values, options, std::nullopt};
        // at() throws if a row is shorter than the header. DesignTableOf ensures equal lengths; a
        // table built elsewhere must do so itself.
        for (std::size_t c = 0; c < columns.size(); ++c)
            ReadField(columns[c], row.Fields.at(c), point, row.Place + ", column " + columns[c].Name + ": ");
        // Needs the complete point, so it waits until every column has been read.
        if (const std::string reason = InadmissibleReason(point.Values); !reason.empty())
            throw DesignError(row.Place + ": " + reason);
        design.Points.push_back(point);
    }
    // ReadDesignArgument uses these flags to refuse an argument that a column also sets.
    for (const Column& column : columns) {
        if (column.What == Column::Parameter) design.SetsParameter[column.Index] = true;
        if (column.What == Column::Option) design.SetsOption[column.Index] = true;
    }
    return design;
}

DesignTable DesignTableOf(std::string_view text)
{
    DesignTable table;
    int lineNumber = 0;
    bool headerRead = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a final line feed, end is npos: substr then takes the rest, and the next line
        // empties the text.
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        // A line that holds only blanks, or just a pair of quotes, counts as blank too.
        if (Unquoted(line).empty()) continue;
        const std::string place = "line " + std::to_string(lineNumber);
        if (!headerRead) {
            table.HeaderPlace = place + ", ";
            table.Columns = FieldsOf(line);
            headerRead = true;
            continue;
        }
        DesignTable::Row row{place, FieldsOf(line)};
        if (row.Fields.size() != table.Columns.size())
            throw DesignError(place + ": " + std::to_string(row.Fields.size()) + " fields; allowed: " +
                              std::to_string(table.Columns.size()) + ", one per column of the header");
        table.Rows.push_back(std::move(row));
    }
    if (!headerRead) throw DesignError("the file is empty; allowed: a header, then one line per point");
    if (table.Rows.empty())
        throw DesignError("line " + std::to_string(lineNumber + 1) +
                          ": the design has no points; allowed: one line per point after the header");
    return table;
}

Design ReadDesignFile(const std::string& path, const ParameterValues& values, const RuleOptions& options,
                      std::string* sha256)
{
    std::string text;
    try {
        text = ReadInputFile(path);
    } catch (const std::system_error& error) {
        throw DesignError("cannot read it: " + std::string(std::strerror(error.code().value())));
    }
    // Tested before parsing, so that no time goes into splitting a text that is refused anyway.
    if (text.size() > MostInputBytes)
        throw DesignError("the file is longer than " + std::to_string(MostInputBytes) +
                          " bytes; allowed: a design of at most that size (tens of thousands of points)");
    Design design = ReadDesign(DesignTableOf(text), values, options);
    // The hash covers the text as read, with its blank lines and carriage returns. It is set last,
    // so a refused design leaves *sha256 untouched.
    if (sha256) *sha256 = Sha256Hex(text);
    return design;
}
