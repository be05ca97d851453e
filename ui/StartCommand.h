// The desktop program's command line: the batch program's model options
// (`--large 2 --small 3 ... --kindlewick --seed S --cycles N`) open the window
// with that landscape set up and run on, and a state file opens where it was
// saved. Names and ranges come from the parameter table.
#pragma once

#include "MarketState.h"
#include "Parameters.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>

class TMarketController;

// A landscape as the dialog's OK sets it up after drawing from `Seed`.
struct TSeededLandscape {
    ParameterValues Values = DefaultParameterValues();
    RuleOptions Options;
    std::uint32_t Seed = 0;
};

struct TStartCommand {
    bool HelpAsked = false;
    std::optional<TSeededLandscape> Landscape;
    std::optional<SavedState> State;
    // Run after the landscape is set up (50 unless given, as in the batch
    // program) or after the state is opened (none unless given).
    int Cycles = 0;
};

// A command line the program cannot start from; what() is one line naming
// the option or file, the value and what is allowed.
class BadStartCommand : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads `arguments` (the program's name first). Without a landscape option or
// a file nothing is set up; without --seed the clock gives the seed, as when
// the landscape dialog opens. A state file is read and checked here.
TStartCommand ReadStartCommand(const QStringList& arguments);

// The text that --help prints.
QString StartCommandHelp();

// Sets up or opens what `command` asks for, then runs its cycles; nothing on
// a screen lower than MinimumScreenHeight.
void StartFrom(TMarketController& controller, const TStartCommand& command);
