// The arguments that a person gives in R, read with the core's one reader of
// values: every refusal names the argument, its value and what is allowed,
// in the words of the batch program's messages. Whole numbers may be
// integers or doubles without a fraction; a parameter of a sweep may also be
// a list or a range as the batch program writes it ("20:80:10"); options are
// TRUE or FALSE, or 1 and 0. NA, a fraction, a value of another kind and a
// vector where one value goes are refused. Which arguments there are and the
// rules between them are the core's (NamedArguments.h).
#pragma once

#include "NamedArguments.h"

#include <Rcpp.h>

#include <map>
#include <string>
#include <vector>

class RArguments : public NamedArguments {
public:
    // `arguments`: a list of the values given, each by its name. Refuses a
    // name that is not in `known`, a name given twice and a value without a
    // name. NULL counts as not given.
    RArguments(SEXP arguments, const std::vector<std::string>& known);

    bool Given(const std::string& name) const override;
    std::string Shown(const std::string& name) const override;
    std::string Nothing() const override { return "NULL"; }
    std::string Quoted(std::string_view text) const override;
    std::string Switched(const std::string& name) const override { return name + " = TRUE"; }
    std::int64_t Whole(const std::string& name, const ValueRange& range) const override;
    std::vector<int> Wholes(const std::string& name, const ValueRange& range) const override;
    bool Switch(const std::string& name) const override;
    std::vector<bool> Switches(const std::string& name) const override;
    bool Flag(const std::string& name) const override;
    std::string Text(const std::string& name, const std::string& allowed) const override;
    DesignTable Table(const std::string& name) const override;

    // A file name, in the encoding of the file system, with ~ expanded as R expands it.
    std::string Path(const std::string& name) const;
    // The address that an object of the package's class `rClass` (an
    // external pointer) holds: null for one that an R session saved.
    // Refuses anything else as not `what`, naming `allowed`.
    void* Handle(const std::string& name, const char* rClass, const std::string& what,
                 const std::string& allowed) const;

private:
    SEXP Value(const std::string& name) const;
    // The argument, and which of its values when it has several: "small = c(1, 9), value 2".
    std::string ShownItem(const std::string& name, R_xlen_t item) const;
    std::int64_t WholeItem(const std::string& name, R_xlen_t item, const ValueRange& range) const;
    bool SwitchItem(const std::string& name, R_xlen_t item) const;
    // Refuses a vector of other than one value.
    void RequireOne(const std::string& name, const std::string& allowed) const;
    // A character string, translated by `translate`.
    std::string String(const std::string& name, const std::string& allowed, const char* (*translate)(SEXP)) const;

    Rcpp::List Arguments;  // keeps the values alive
    std::map<std::string, SEXP> Values;
};
