// Settings given by name, as Python's keywords and R's arguments give them:
// the names that a market, a run and a sweep take, the range each is read
// against, and the refusals that only named arguments meet (a tolerance
// without until_stable, a list or a setting beside a design). Each front end
// reads its own kinds of value (a Python int, an R vector) with the core's
// reader and reasons; what lies between the values is decided here, once.
#pragma once

#include "Design.h"
#include "Parameters.h"
#include "RandomSource.h"
#include "SweepPlan.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// An argument refused by a rule between arguments; what() begins with the
// argument as the front end shows it.
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The problem of a value where a switch is expected.
inline constexpr std::string_view NotASwitch = "not a switch";

// "no values; allowed: one or more of <allowed>": an empty list.
std::string NoValuesReason(const std::string& allowed);
// "2 values; allowed: one value, <allowed>": a list where one value goes.
std::string OneValueReason(std::size_t count, const std::string& allowed);
// "large, small, ...": the names a call takes, for a refusal of another.
std::string NamesAllowed(const std::vector<std::string>& names);

// A front end's named arguments. The readers throw the front end's own
// errors for a value of the wrong kind or out of `range`, with the core's
// reasons; one that is not given is never read.
class NamedArguments {
public:
    virtual ~NamedArguments() = default;

    // Whether `name` was given; Python's None or R's NULL count as not given.
    virtual bool Given(const std::string& name) const = 0;
    // The argument as a message shows it before its reason: "small=[1, 9]".
    virtual std::string Shown(const std::string& name) const = 0;
    // The language's word for no value ("None", "NULL"), its quoted text, and
    // the yes-or-no argument `name` switched on ("summary=True").
    virtual std::string Nothing() const = 0;
    virtual std::string Quoted(std::string_view text) const = 0;
    virtual std::string Switched(const std::string& name) const = 0;

    // One whole number that `range` allows.
    virtual std::int64_t Whole(const std::string& name, const ValueRange& range) const = 0;
    // One or more whole numbers, each allowed by `range`, in the order given.
    virtual std::vector<int> Wholes(const std::string& name, const ValueRange& range) const = 0;
    // A rule option: the language's true or false, or 1 or 0; or one or more of them.
    virtual bool Switch(const std::string& name) const = 0;
    virtual std::vector<bool> Switches(const std::string& name) const = 0;
    // A yes or no that is not a rule option (summary): true or false only.
    virtual bool Flag(const std::string& name) const = 0;
    // A text, refused with `allowed` when it is not one.
    virtual std::string Text(const std::string& name, const std::string& allowed) const = 0;
    // A design's table, its rows named as the language counts them.
    virtual DesignTable Table(const std::string& name) const = 0;
};

// What sets a market up.
struct MarketSettings {
    ParameterValues Values = DefaultParameterValues();
    RuleOptions Options;
    std::uint32_t Seed = 0;
    GeneratorKind Generator = GeneratorKind::Lcg32;
};

// What a run of a market asks for.
struct RunRequest {
    std::int64_t Cycles = 0;
    std::int64_t UntilStable = 0;  // 0: no stop rule
    std::int32_t Tolerance = 0;
};

// The names each call takes: the parameters' columns, the options, then the call's own.
std::vector<std::string> MarketArgumentNames();
std::vector<std::string> RunArgumentNames();
std::vector<std::string> SweepArgumentNames();

// A market's settings; those not given take the parameter table's
// defaults, the options are off, no seed is the clock's. Front ends that
// default otherwise pass their defaults as given arguments.
MarketSettings ReadMarketSettings(const NamedArguments& arguments);
// A run of a market at cycle `cycle`. Throws ArgumentError.
RunRequest ReadRunRequest(const NamedArguments& arguments, std::int64_t cycle);
// A sweep's plan (jobs aside). Throws ArgumentError, or DesignError for the
// design's own rows and columns.
SweepPlan ReadSweepPlan(const NamedArguments& arguments);
// The worker threads of "jobs": every hardware thread when not given.
unsigned ReadJobs(const NamedArguments& arguments);
// "viable_above", the members above which a church counts as viable in the
// measures: the default when not given. Refused when no row has the
// measures (`measures` false), naming the switches of `measuresBy` that ask
// for them. Throws ArgumentError.
std::int32_t ReadViableAbove(const NamedArguments& arguments, bool measures,
                             const std::vector<std::string>& measuresBy);
