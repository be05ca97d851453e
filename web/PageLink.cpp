// Reading and writing the page's address after '#'.
#include "PageLink.h"

#include "RunCommand.h"
#include "ValueList.h"
#include "VisibleText.h"

#include <vector>

namespace {

// The items between the '&'s. A course page may have written each '&' as
// "&amp;" (or, written twice over, "&amp;amp;"): the "amp;" after an '&' is
// part of it.
std::vector<std::string_view> Items(std::string_view fragment)
{
    // The items are views into the caller's text, so that text must outlive them.
    std::vector<std::string_view> items;
    while (!fragment.empty()) {
        const std::size_t end = std::min(fragment.find('&'), fragment.size());
        std::string_view item = fragment.substr(0, end);
        while (item.starts_with("amp;")) item.remove_prefix(4);
        // A doubled or trailing '&' leaves an empty item, which is dropped: "&&" reads as an empty
        // link.
        if (!item.empty()) items.push_back(item);
        // Without an '&' left, end is the whole size; the cap keeps end + 1 from running past the
        // text.
        fragment.remove_prefix(std::min(end + 1, fragment.size()));
    }
    return items;
}

// The table names in table order; seed and cycles stand in no table, so a further name in Take has
// to be added here by hand.
std::string KnownNames()
{
    std::string names;
    for (const ParameterInfo& info : ParameterTable) names += std::string(info.Option) + ", ";
    for (const OptionInfo& option : OptionTable) names += std::string(option.Option) + ", ";
    return names + "seed, cycles";
}

[[noreturn]] void Refuse(std::string_view item, const std::string& problem)
{
    throw BadLink("Link: " + Excerpt(item) + ": " + problem);
}

// The whole number of `item`'s value, which `range` must allow.
std::int64_t WholeNumber(std::string_view item, std::string_view value, const ValueRange& range)
{
    // ReadLink's caller catches BadLink only, so a ValueError is turned into one here, with the
    // item named.
    try {
        return ReadWholeNumber(value, range);
    } catch (const ValueError& error) {
        Refuse(item, error.what());
    }
}

// The name's index in ParameterTable, or -1; 0 is a valid index, so test for p >= 0.
int ParameterNamed(std::string_view name)
{
    for (int p = 0; p < NumParameters; ++p)
        if (name == ParameterTable[p].Option) return p;
    return -1;
}

const OptionInfo* OptionNamed(std::string_view name)
{
    for (const OptionInfo& option : OptionTable)
        if (name == option.Option) return &option;
    return nullptr;
}

// Takes the value of one item, `name`=`value`, into `landscape`.
void Take(LinkedLandscape& landscape, std::string_view item, std::string_view name, std::string_view value)
{
    if (const int p = ParameterNamed(name); p >= 0) {
        landscape.Values[p] = static_cast<int>(WholeNumber(item, value, ParameterRange(p)));
    } else if (const OptionInfo* option = OptionNamed(name)) {
        landscape.Options.*option->Field = WholeNumber(item, value, SwitchRange()) == 1;
    } else if (name == "seed") {
        landscape.Seed = static_cast<std::uint32_t>(WholeNumber(item, value, SeedRange()));
    } else if (name == "cycles") {
        landscape.Cycles = WholeNumber(item, value, StartCyclesRange());
    } else {
        Refuse(item, "unknown name; allowed: " + KnownNames());
    }
}

}  // namespace

std::optional<LinkedLandscape> ReadLink(std::string_view fragment)
{
    const std::vector<std::string_view> items = Items(fragment);
    if (items.empty()) return std::nullopt;

    LinkedLandscape landscape;
    // The struct's own 0 would run nothing when the link names no cycles.
    landscape.Cycles = DefaultCycles;
    std::vector<std::string_view> given;
    for (const std::string_view item : items) {
        // The first '=' divides the item: "seed=1=2" has the value "1=2".
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) Refuse(item, "expected name=value; allowed names: " + KnownNames());
        const std::string_view name = item.substr(0, equals);
        const std::string_view value = item.substr(equals + 1);
        // A repeated name is refused even with the same value. The check stops at the second
        // occurrence, so the count is always 2.
        for (const std::string_view earlier : given)
            if (earlier == name) Refuse(item, GivenMoreThanOnce(Excerpt(name), 2));
        given.push_back(name);

        Take(landscape, item, name, value);
    }
    // Checked once all items are taken, because the values are judged together, including the
    // defaults of those left out.
    if (const std::string reason = InadmissibleReason(landscape.Values); !reason.empty())
        throw BadLink("Link: " + reason);
    return landscape;
}

std::string LinkText(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed, std::int64_t cycles)
{
    std::string link;
    for (int p = 0; p < NumParameters; ++p)
        link += std::string(ParameterTable[p].Option) + '=' + std::to_string(values[p]) + '&';
    // Options that are off are left out, since ReadLink starts with them off.
    for (const OptionInfo& option : OptionTable)
        if (options.*option.Field) link += std::string(option.Option) + "=1&";
    // Seed and cycles are always written; otherwise ReadLink would leave the seed to the clock and
    // take DefaultCycles.
    return link + "seed=" + std::to_string(seed) + "&cycles=" + std::to_string(cycles);
}
