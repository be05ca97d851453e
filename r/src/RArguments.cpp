// Reading R's values with the core's reader and its messages.
#include "RArguments.h"

#include "ValueList.h"

#include <R_ext/Utils.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// WholeItem checks numbers against the bounds; the text is what a refusal prints as allowed.
const ValueRange SwitchesAllowed{0, 1, 1, "TRUE or FALSE (or 1 or 0)"};
// Flag takes logicals alone, so its text leaves out 1 and 0.
const ValueRange FlagAllowed{0, 1, 1, "TRUE or FALSE"};

// How R writes `value`, on one line and cut short where it is long.
std::string Deparsed(SEXP value)
{
    static constexpr std::size_t Longest = 60;
    // Taken from the base namespace, so that a person's own function of that name is not called
    // instead.
    const Rcpp::Function deparse("deparse1", R_BaseNamespace);
    std::string text = Rcpp::as<std::string>(deparse(value, Rcpp::Named("collapse") = " "));
    // The dots count towards the limit: 61 bytes become the first 57 and "...".
    if (text.size() > Longest) text = text.substr(0, Longest - 3) + "...";
    return text;
}

// A data frame's cell as a design file would hold it: options' words for
// logicals, whole doubles without a fraction, a factor's level, NA as NA.
std::string FieldText(SEXP column, R_xlen_t row)
{
    switch (TYPEOF(column)) {
    case LGLSXP: {
        const int value = LOGICAL(column)[row];
        // NA is tested first, because R stores it as a nonzero int that would otherwise read as
        // TRUE.
        return value == NA_LOGICAL ? "NA" : value ? "TRUE" : "FALSE";
    }
    case INTSXP: {
        const int value = INTEGER(column)[row];
        if (value == NA_INTEGER) return "NA";
        // A factor is an integer vector of codes that count from 1, so code 2 is the level at
        // index 1.
        if (Rf_isFactor(column))
            return Rf_translateCharUTF8(STRING_ELT(Rf_getAttrib(column, R_LevelsSymbol), value - 1));
        return std::to_string(value);
    }
    case REALSXP: {
        const double value = REAL(column)[row];
        // True for R's NA as well as for NaN, since NA is a NaN with a payload.
        if (std::isnan(value)) return "NA";
        char text[32];
        // 20 gives "20" and 0.5 gives "0.5". From 1e18 on the general format takes over, so that
        // the text stays within the buffer; infinities take that way too.
        std::snprintf(text, sizeof text, value == std::floor(value) && std::fabs(value) < 1e18 ? "%.0f" : "%.15g",
                      value);
        return text;
    }
    case STRSXP: {
        const SEXP value = STRING_ELT(column, row);
        return value == NA_STRING ? "NA" : Rf_translateCharUTF8(value);
    }
    // Not reached from Table, which refuses columns of other types before it reads a cell.
    default: return "";
    }
}

}  // namespace

// Checks the list in order and stops at the first bad entry. Values holds bare SEXPs, which stay
// valid because the member Arguments protects the list they sit in.
RArguments::RArguments(SEXP arguments, const std::vector<std::string>& known) : Arguments(arguments)
{
    // A list without names gives an empty vector here, so its first value is refused as nameless.
    const Rcpp::CharacterVector names =
        Arguments.hasAttribute("names") ? Rcpp::CharacterVector(Arguments.names()) : Rcpp::CharacterVector();
    for (R_xlen_t i = 0; i < Arguments.size(); ++i) {
        const SEXP value = Arguments[i];
        const std::string name = names.size() > i ? std::string(names[i]) : "";
        if (name.empty())
            throw ArgumentError(Deparsed(value) + ": an argument without a name; allowed: arguments named " +
                                NamesAllowed(known));
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw ArgumentError(name + " = " + Deparsed(value) + ": no such argument; allowed: " + NamesAllowed(known));
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // shows, even when one of the two is NULL.
        if (!Values.emplace(name, value).second)
            throw ArgumentError(name + " = " + Deparsed(value) + ": given twice; allowed: once");
    }
}

// An argument left out and one given as NULL look the same to the caller: both are R_NilValue.
SEXP RArguments::Value(const std::string& name) const
{
    const auto found = Values.find(name);
    return found == Values.end() ? R_NilValue : found->second;
}

bool RArguments::Given(const std::string& name) const
{
    return !Rf_isNull(Value(name));
}

std::string RArguments::Shown(const std::string& name) const
{
    return name + " = " + Deparsed(Value(name));
}

std::string RArguments::ShownItem(const std::string& name, R_xlen_t item) const
{
    return Shown(name) + (Rf_xlength(Value(name)) > 1 ? ", value " + std::to_string(item + 1) : "");
}

std::string RArguments::Quoted(std::string_view text) const
{
    std::string quoted(1, '"');
    quoted += text;
    return quoted += '"';
}

void RArguments::RequireOne(const std::string& name, const std::string& allowed) const
{
    const R_xlen_t count = Rf_xlength(Value(name));
    // NULL has length 0, so an argument that was not given is refused here too.
    if (count != 1) throw ArgumentError(Shown(name) + ": " + OneValueReason(count, allowed));
}

std::int64_t RArguments::WholeItem(const std::string& name, R_xlen_t item, const ValueRange& range) const
{
    const SEXP value = Value(name);
    // Throws every time, so past the branches below `whole` has been set.
    const auto refuse = [&](const std::string& reason) { throw ArgumentError(ShownItem(name, item) + ": " + reason); };
    std::int64_t whole = 0;
    // A factor is kept out because its codes would pass for numbers. NA_INTEGER fails here as
    // well, does not match the double branch and ends as not a whole number.
    if (TYPEOF(value) == INTSXP && !Rf_isFactor(value) && INTEGER(value)[item] != NA_INTEGER) {
        whole = INTEGER(value)[item];
    } else if (TYPEOF(value) == REALSXP && std::isfinite(REAL(value)[item]) &&
               REAL(value)[item] == std::floor(REAL(value)[item])) {
        const double number = REAL(value)[item];
        // Beyond 2^63 a double is a number that no range allows, named as R writes it.
        if (std::fabs(number) >= 0x1p63) refuse(NotAllowedText(Deparsed(Rf_ScalarReal(number)), range));
        // The cast is defined only for numbers that fit, which the check above has settled: 3.0
        // becomes 3.
        whole = static_cast<std::int64_t>(number);
    } else {
        refuse(Refusal(NotWholeNumber, range));
    }
    if (const std::string reason = NotAllowedReason(range, whole); !reason.empty()) refuse(reason);
    return whole;
}

std::int64_t RArguments::Whole(const std::string& name, const ValueRange& range) const
{
    RequireOne(name, range.Allowed);
    return WholeItem(name, 0, range);
}

std::vector<int> RArguments::Wholes(const std::string& name, const ValueRange& range) const
{
    const SEXP value = Value(name);
    // A single string is read as the batch program's notation, such as "20:80:10". NA or several
    // strings fall through to WholeItem, which refuses them as not whole.
    if (TYPEOF(value) == STRSXP && Rf_xlength(value) == 1 && STRING_ELT(value, 0) != NA_STRING) {
        try {
            return ReadValueList(Rf_translateCharUTF8(STRING_ELT(value, 0)), range);
        } catch (const ValueError& error) {
            // The list reader does not know which argument it reads, so its message is thrown
            // again with the argument in front.
            throw ArgumentError(Shown(name) + ": " + error.what());
        }
    }
    const R_xlen_t count = Rf_xlength(value);
    if (count == 0) throw ArgumentError(Shown(name) + ": " + NoValuesReason(range.Allowed));
    std::vector<int> values;
    // WholeItem has applied the range before the cast, so the range's bounds must themselves fit
    // an int.
    for (R_xlen_t item = 0; item < count; ++item) values.push_back(static_cast<int>(WholeItem(name, item, range)));
    return values;
}

bool RArguments::SwitchItem(const std::string& name, R_xlen_t item) const
{
    const SEXP value = Value(name);
    if (TYPEOF(value) == LGLSXP) {
        const int on = LOGICAL(value)[item];
        if (on == NA_LOGICAL) throw ArgumentError(ShownItem(name, item) + ": " + Refusal(NotASwitch, SwitchesAllowed));
        return on != 0;
    }
    // Numbers go through the range 0 to 1: 1 is on, 0 is off, and 2 or 0.5 is refused.
    if ((TYPEOF(value) == INTSXP && !Rf_isFactor(value)) || TYPEOF(value) == REALSXP)
        return WholeItem(name, item, SwitchesAllowed) == 1;
    throw ArgumentError(ShownItem(name, item) + ": " + Refusal(NotASwitch, SwitchesAllowed));
}

bool RArguments::Switch(const std::string& name) const
{
    RequireOne(name, SwitchesAllowed.Allowed);
    return SwitchItem(name, 0);
}

std::vector<bool> RArguments::Switches(const std::string& name) const
{
    const R_xlen_t count = Rf_xlength(Value(name));
    if (count == 0) throw ArgumentError(Shown(name) + ": " + NoValuesReason(SwitchesAllowed.Allowed));
    std::vector<bool> switches;
    for (R_xlen_t item = 0; item < count; ++item) switches.push_back(SwitchItem(name, item));
    return switches;
}

bool RArguments::Flag(const std::string& name) const
{
    RequireOne(name, FlagAllowed.Allowed);
    const SEXP value = Value(name);
    // Stricter than Switch: an integer 1 is refused here.
    if (TYPEOF(value) != LGLSXP || LOGICAL(value)[0] == NA_LOGICAL)
        throw ArgumentError(Shown(name) + ": " + Refusal(NotASwitch, FlagAllowed));
    return LOGICAL(value)[0] != 0;
}

// `translate` picks the encoding: UTF-8 for Text, the session's native one for Path.
std::string RArguments::String(const std::string& name, const std::string& allowed,
                               const char* (*translate)(SEXP)) const
{
    RequireOne(name, allowed);
    const SEXP value = Value(name);
    if (TYPEOF(value) != STRSXP || STRING_ELT(value, 0) == NA_STRING)
        throw ArgumentError(Shown(name) + ": not a character string; allowed: " + allowed);
    // The translated characters may sit in R's temporary memory, so they are copied into the
    // returned string.
    return translate(STRING_ELT(value, 0));
}

std::string RArguments::Text(const std::string& name, const std::string& allowed) const
{
    return String(name, allowed, Rf_translateCharUTF8);
}

std::string RArguments::Path(const std::string& name) const
{
    return R_ExpandFileName(String(name, "a file name", Rf_translateChar).c_str());
}

void* RArguments::Handle(const std::string& name, const char* rClass, const std::string& what,
                         const std::string& allowed) const
{
    const SEXP value = Value(name);
    // Both tests are needed: any R object can be given a class attribute, and only an external
    // pointer has an address to read. The caller casts the result on the strength of the class
    // alone.
    if (TYPEOF(value) != EXTPTRSXP || !Rf_inherits(value, rClass))
        throw ArgumentError(Shown(name) + ": not " + what + "; allowed: " + allowed);
    return R_ExternalPtrAddr(value);
}

DesignTable RArguments::Table(const std::string& name) const
{
    const SEXP value = Value(name);
    if (!Rf_inherits(value, "data.frame"))
        throw ArgumentError(Shown(name) + ": not a data frame; allowed: a data frame of points, one row each");
    const Rcpp::List columns(value);
    DesignTable table;
    table.HeaderPlace = "design ";
    table.Columns = Rcpp::as<std::vector<std::string>>(columns.names());
    for (R_xlen_t c = 0; c < columns.size(); ++c) {
        // All columns are checked before the first row is read. Factors pass as integers.
        const int type = TYPEOF(columns[c]);
        if (type != LGLSXP && type != INTSXP && type != REALSXP && type != STRSXP)
            throw ArgumentError("design column " + table.Columns[c] + " holds " + Rf_type2char(type) +
                                "; allowed: numbers, logicals or text");
    }
    // The columns of a data frame are equally long, so the first one tells the number of rows.
    const R_xlen_t rows = columns.size() == 0 ? 0 : Rf_xlength(columns[0]);
    // Rows are counted from 1, as R counts them.
    for (R_xlen_t r = 0; r < rows; ++r) {
        DesignTable::Row row{"design row " + std::to_string(r + 1), {}};
        for (R_xlen_t c = 0; c < columns.size(); ++c) row.Fields.push_back(FieldText(columns[c], r));
        table.Rows.push_back(std::move(row));
    }
    return table;
}
