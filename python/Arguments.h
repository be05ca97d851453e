// The arguments that a person gives in Python, read with the core's one
// reader of values: every refusal names the argument, the value and what is
// allowed. Whole numbers may be ints, integer NumPy scalars or floats without
// a fraction (2.0, np.float64(3)); options True or False, or 1 and 0 as the
// batch program takes them. A value of the wrong kind raises TypeError, a
// value out of range or with a fraction ValueError. Which arguments there
// are and the rules between them are the core's (NamedArguments.h).
#pragma once

#include "NamedArguments.h"
#include "ValueList.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <vector>

// Readies the NumPy types that the readers tell apart; called when the module loads.
void RecogniseNumpyScalars();

std::int64_t WholeNumberArgument(const std::string& name, pybind11::handle value, const ValueRange& range);
bool SwitchArgument(const std::string& name, pybind11::handle value);

// The runs of a sweep of `runCount` runs that sweep(runs=...) chooses: one
// run number, or an iterable of them in increasing order, each once.
std::vector<ValueSpan> RunsArgument(pybind11::handle value, std::uint64_t runCount);

// Keyword arguments as the core reads them; None counts as not given. A
// design comes as (column names, one list of cells per column).
class PythonArguments : public NamedArguments {
public:
    // Refuses, as Python does, a keyword that `function` does not take.
    PythonArguments(const char* function, pybind11::dict arguments, const std::vector<std::string>& known);

    bool Given(const std::string& name) const override;
    std::string Shown(const std::string& name) const override;
    std::string Nothing() const override { return "None"; }
    std::string Quoted(std::string_view text) const override;
    std::string Switched(const std::string& name) const override;
    std::int64_t Whole(const std::string& name, const ValueRange& range) const override;
    std::vector<int> Wholes(const std::string& name, const ValueRange& range) const override;
    bool Switch(const std::string& name) const override;
    std::vector<bool> Switches(const std::string& name) const override;
    bool Flag(const std::string& name) const override;
    std::string Text(const std::string& name, const std::string& allowed) const override;
    DesignTable Table(const std::string& name) const override;

private:
    pybind11::handle Value(const std::string& name) const;

    pybind11::dict Arguments;
};
