// The model's definition of its inputs, and the set-up entry point that
// refuses values it cannot use.
#include "MarketState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(Parameters, AdmissibleValuesAndTheirMessages)
{
    struct Case {
        const char* Name;
        int Parameter;
        int Value;
        std::string Reason;  // empty: admissible
    };
    const Case cases[] = {
        {"one large church", Large, 1, ""},
        {"large above its range", Large, 4, "large: 4 is not allowed; allowed: 0 to 3"},
        {"ratio below its range", Ratio, 3, "ratio: 3 is not allowed; allowed: 4 to 9"},
        {"religious off its step", Religious, 25, "religious: 25 is not allowed; allowed: 20, 30, ..., 80"},
        {"religious at its top", Religious, 80, ""},
        {"investment of 0", NoneInvest, 0, "none-invest: 0 is not allowed; allowed: 2 to 8"},
        {"negative attraction", LargeAttract, -1, "large-attract: -1 is not allowed; allowed: 0 to 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ParameterValues values = DefaultParameterValues();
        // The defaults have no church at all, which is refused with a message of its own, as the
        // last check shows. Two small churches take that rule out of play, so each row is judged
        // on its one changed value alone.
        values[Small] = 2;
        values[c.Parameter] = c.Value;
        EXPECT_EQ(InadmissibleReason(values), c.Reason);
    }
    EXPECT_EQ(InadmissibleReason(DefaultParameterValues()),
              "large and small are both 0; at least one church is needed");
}

TEST(Parameters, PercentReligiousIsTheRecordsShareWithout)
{
    for (int religious = 20; religious <= 80; religious += 10) {
        // The record keeps the share without religion while the settings give the share with it:
        // 20 must become 80, and turning it back must give 20 again.
        EXPECT_EQ(PctNonReligOf(religious), 100 - religious);
        EXPECT_EQ(ReligiousPercentOf(PctNonReligOf(religious)), religious);
    }
}

TEST(Parameters, StoredValuesReadBackAsGiven)
{
    auto m = std::make_unique<MarketState>();
    const ParameterValues values = {3, 8, 9, 30, 0, 8, 2, 2, 8, 7, 6};
    const RuleOptions options{true, false, true};
    m->StoreParameters(values);
    m->StoreOptions(options);
    EXPECT_EQ(m->Parameters(), values);
    EXPECT_EQ(m->Options(), options);
    // The fourth value, 30 percent religious, arrives as 70. A new record holds 40 here and has
    // KindlewickOn false, so both checks show that the stores really wrote.
    EXPECT_EQ(m->PctNonRelig, 70);
    EXPECT_EQ(m->SecRate, 2);
    EXPECT_TRUE(m->KindlewickOn);
}

// A refused set-up changes nothing: no division by a church total of 0, and
// no landscape half placed with the old one's counts.
TEST(SetUp, InadmissibleValuesAreRefusedBeforeAnythingChanges)
{
    auto m = std::make_unique<MarketState>();
    ParameterValues values = DefaultParameterValues();
    values[Large] = 2;
    values[Small] = 4;
    m->SetUp(values, {}, 11);
    // Three cycles take the record away from its set-up state. A refused call that had begun its
    // work would put Cycle back to 0.
    for (int cycle = 0; cycle < 3; ++cycle) m->RunCycle();
    const auto before = std::make_unique<MarketState>(*m);

    ParameterValues noChurch = values;
    noChurch[Large] = noChurch[Small] = 0;
    ParameterValues badRatio = values;
    badRatio[Ratio] = 0;
    for (const ParameterValues& bad : {noChurch, badRatio}) {
        // The seed is 12 rather than 11 and every option is on, so storing either before judging
        // the values would show in the comparisons below.
        EXPECT_THROW(m->SetUp(bad, {true, true, true}, 12), InadmissibleSettings);
        EXPECT_EQ(m->Landscape, before->Landscape);
        EXPECT_EQ(m->Census, before->Census);
        EXPECT_EQ(m->Parameters(), before->Parameters());
        EXPECT_EQ(m->Options(), before->Options());
        EXPECT_EQ(m->Random.CurrentSeed(), before->Random.CurrentSeed());
        EXPECT_EQ(m->Cycle, 3);
    }
}

TEST(SetUp, WithoutASeedPlacesAlongTheOrderDrawnWhenTheDialogOpened)
{
    auto dialog = std::make_unique<MarketState>();
    dialog->Random.SetClock([] { return TimeOfDay{10, 20, 30, 400}; });
    // This has to come before SetUp, which is given no seed and therefore places along the order
    // drawn here.
    dialog->ReseedAndDrawPlacementOrder();
    ParameterValues values = DefaultParameterValues();
    values[Small] = 3;
    dialog->SetUp(values, {}, std::nullopt);

    auto seeded = std::make_unique<MarketState>();
    // 10:20:30.400 is 37,230,400 milliseconds after midnight. Passing that number as the seed must
    // give the same landscape and leave the generator at the same point.
    seeded->SetUp(values, {}, ClockSeed({10, 20, 30, 400}));
    EXPECT_EQ(dialog->Landscape, seeded->Landscape);
    EXPECT_EQ(dialog->Random.CurrentSeed(), seeded->Random.CurrentSeed());
    EXPECT_EQ(dialog->Cycle, 0);
}

}  // namespace
