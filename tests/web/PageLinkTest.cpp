// The page's address after '#': what it sets up, what it refuses and how,
// and the link the page gives for what it shows.
#include "PageLink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PageLink, ReadsTheBatchProgramsModelOptions)
{
    const auto link = ReadLink("large=2&small=4&ratio=5&religious=60&kindlewick=1&seed=49530250&cycles=37");
    ASSERT_TRUE(link);
    // Starts from the defaults and replaces just the four values in the link, so a parameter the
    // link does not name must keep its default.
    ParameterValues expected = DefaultParameterValues();
    expected[Large] = 2;
    expected[Small] = 4;
    expected[Ratio] = 5;
    expected[Religious] = 60;
    EXPECT_EQ(link->Values, expected);
    // The order is variability, strict, kindlewick, so only the last is on.
    EXPECT_EQ(link->Options, (RuleOptions{false, false, true}));
    EXPECT_EQ(link->Seed, 49530250u);
    EXPECT_EQ(link->Cycles, 37);
}

TEST(PageLink, LeavesOutWhatTheDialogStartsWith)
{
    // One church has to be given, because large and small both default to 0 and such a landscape
    // is refused.
    const auto link = ReadLink("small=1");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Values[Small], 1);
    EXPECT_EQ(link->Values[NoneAttract], ParameterTable[NoneAttract].Default);
    EXPECT_EQ(link->Options, RuleOptions{});
    // The seed is optional, so a missing one can be told from a seed of 0.
    EXPECT_FALSE(link->Seed) << "no seed: the clock's";
    EXPECT_EQ(link->Cycles, 50) << "as in the batch program";
    // An empty address yields no link and no error, unlike "seed=5" below, which names something
    // but no church and is refused.
    EXPECT_FALSE(ReadLink("")) << "an address without a landscape asks for nothing";
    EXPECT_TRUE(ReadLink("small=1&&strict=0&")) << "empty items are no items";
}

TEST(PageLink, ReadsALinkWhoseAmpersandsACoursePageWroteAsEntities)
{
    // Holds a separator escaped once, one escaped twice and a plain one; all three must divide the
    // items, with no "amp;" left in a name.
    const auto link = ReadLink("large=2&amp;small=4&amp;amp;seed=5&cycles=3");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Values[Large], 2);
    EXPECT_EQ(link->Values[Small], 4);
    EXPECT_EQ(link->Seed, 5u);
    EXPECT_EQ(link->Cycles, 3);
}

TEST(PageLink, RefusesWithOneLineNamingTheItemAndWhatIsAllowed)
{
    // The messages are compared whole. An item is cut to 40 characters before the dots: "cycles="
    // takes 7, which leaves 33 sevens, while the value quoted after it is cut to 40 by itself.
    // "%0A" is shown as written and not decoded, and the escape character appears as \x1b.
    const struct {
        std::string Fragment;
        std::string Message;
    } cases[] = {
        {"large=2&religious=85", "Link: religious=85: 85 is not allowed; allowed: 20, 30, ..., 80"},
        {"large=x", "Link: large=x: not a whole number; allowed: 0 to 3"},
        {"large=", "Link: large=: not a whole number; allowed: 0 to 3"},
        {"large=99999999999999999999", "Link: large=99999999999999999999: 99999999999999999999 is not allowed; "
                                       "allowed: 0 to 3"},
        {"small=1&strict=2", "Link: strict=2: 2 is not allowed; allowed: 0 or 1"},
        {"small=1&seed=4294967296", "Link: seed=4294967296: 4294967296 is not allowed; allowed: 0 to 4294967295"},
        {"small=1&cycles=-1", "Link: cycles=-1: -1 is not allowed; allowed: 0 to 1000000"},
        {"small=1&small=2", "Link: small=2: small is given twice; allowed: once"},
        {"small", "Link: small: expected name=value; allowed names: large, small, ratio, religious, large-attract, "
                  "small-attract, none-attract, large-invest, small-invest, none-invest, plausibility, variability, "
                  "strict, kindlewick, seed, cycles"},
        {"colour=3", "Link: colour=3: unknown name; allowed: large, small, ratio, religious, large-attract, "
                     "small-attract, none-attract, large-invest, small-invest, none-invest, plausibility, "
                     "variability, strict, kindlewick, seed, cycles"},
        {"seed=5", "Link: large and small are both 0; at least one church is needed"},
        {"large=%0A", "Link: large=%0A: not a whole number; allowed: 0 to 3"},
        // A long item is shortened as the batch program shortens a value, so that the message stays one line.
        {"small=1&cycles=" + std::string(10000, '7'), "Link: cycles=" + std::string(33, '7') +
                                                          "...: " + std::string(40, '7') +
                                                          "... is not allowed; allowed: 0 to 1000000"},
        {std::string(10000, 'x') + "=1",
         "Link: " + std::string(40, 'x') +
             "...: unknown name; allowed: large, small, "
             "ratio, religious, large-attract, small-attract, none-attract, large-invest, "
             "small-invest, none-invest, plausibility, variability, strict, kindlewick, "
             "seed, cycles"},
        {"large=\x1b[1m", "Link: large=\\x1b[1m: not a whole number; allowed: 0 to 3"},
    };
    for (const auto& c : cases) {
        // Names the failing case in the output, cut to 60 characters because two of the fragments
        // are more than 10000 long.
        SCOPED_TRACE(c.Fragment.substr(0, 60));
        try {
            ReadLink(c.Fragment);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "not refused";
        } catch (const BadLink& error) {
            EXPECT_EQ(error.what(), c.Message);
        }
    }
}

TEST(PageLink, TheLinkOfALandscapeReadsBackAsIt)
{
    ParameterValues values = DefaultParameterValues();
    values[Large] = 3;
    values[Small] = 8;
    values[Ratio] = 9;
    values[Religious] = 20;
    values[Plausibility] = 8;
    // Kindlewick is off and therefore missing from the text below, whereas the parameters are
    // written even at their defaults, such as large-attract=3.
    const RuleOptions options{true, true, false};
    // The seed and the cycles are the largest allowed, so the link has to carry both limits
    // without loss.
    const std::string text = LinkText(values, options, 4294967295u, 1000000);
    EXPECT_EQ(text, "large=3&small=8&ratio=9&religious=20&large-attract=3&small-attract=5&none-attract=1&"
                    "large-invest=5&small-invest=5&none-invest=5&plausibility=8&variability=1&strict=1&"
                    "seed=4294967295&cycles=1000000");
    // Reading the text back must give the same landscape, with the omitted option taken as off.
    const auto link = ReadLink(text);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Values, values);
    EXPECT_EQ(link->Options, options);
    EXPECT_EQ(link->Seed, 4294967295u);
    EXPECT_EQ(link->Cycles, 1000000);
}

}  // namespace
