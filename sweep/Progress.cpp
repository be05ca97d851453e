// The progress line and when it is shown.
#include "Progress.h"

#include <cmath>
#include <cstdio>

namespace {

std::string Duration(double seconds)
{
    // A first run that took long in a sweep of billions would promise
    // millennia: past 10,000 hours the time is not worth spelling out, and
    // would not fit the whole number it is counted in.
    constexpr double Longest = 9999 * 3600.0 + 59 * 60 + 59;
    // Written as a negated comparison so that a NaN, which compares false with everything, also
    // ends here and never reaches the cast below.
    if (!(seconds <= Longest)) return "over 9999:59:59";
    const auto whole = static_cast<long long>(std::ceil(seconds));
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

std::string Fraction(std::uint64_t done, std::uint64_t total, const char* unit)
{
    return std::to_string(done) + "/" + std::to_string(total) + " " + unit;
}

}  // namespace

ProgressCounts ProgressTotal(std::uint64_t runs, std::int64_t cycles)
{
    std::uint64_t all = 0;
    // A product beyond 64 bits becomes 0, which ProgressLine takes as the sign to measure by runs
    // instead of cycles.
    if (__builtin_mul_overflow(runs, static_cast<std::uint64_t>(cycles), &all)) all = 0;
    return {runs, all};
}

std::string ProgressLine(ProgressCounts done, ProgressCounts total, std::chrono::duration<double> elapsed)
{
    const bool byCycles = total.Cycles > 0;
    const std::uint64_t count = byCycles ? done.Cycles : done.Runs;
    const std::uint64_t all = byCycles ? total.Cycles : total.Runs;
    const double seconds = elapsed.count();
    // With no time elapsed yet the rate is 0, which avoids the division and makes the time left
    // show as dashes.
    const double rate = seconds > 0 ? static_cast<double>(count) / seconds : 0;
    // The counts are unsigned, so a count past the total must give 0 rather than wrap round. With
    // 1500 of 5000 cycles done in 2 seconds the rate is 750, and 3500 / 750 rounds up to "0:05".
    const std::string left =
        count > 0 && rate > 0 ? Duration(static_cast<double>(all > count ? all - count : 0) / rate) : "--:--";
    std::string line;
    if (total.Runs > 0) line = Fraction(done.Runs, total.Runs, "runs") + ", ";
    if (byCycles) line += Fraction(done.Cycles, total.Cycles, "cycles") + ", ";
    char speed[64];
    std::snprintf(speed, sizeof speed, byCycles ? "%.0f cycles/s" : "%.1f runs/s", rate);
    return line + speed + ", " + left + " left";
}

ProgressReport::ProgressReport(ProgressCounts total, ProgressStyle style, Clock::time_point start)
    : Total(total), Style(style), Start(start), LastShown(start)
{
}

std::optional<std::string> ProgressReport::Update(ProgressCounts done, Clock::time_point now)
{
    const Clock::duration interval = Style == ProgressStyle::Logged ? Clock::duration(LogInterval) : RedrawInterval;
    // LastShown begins as the start time, so the first text also waits a full interval. A call
    // that comes too early leaves LastShown alone, so frequent calls cannot put the next text off.
    if (now - LastShown < interval) return std::nullopt;
    LastShown = now;
    return Text(done, now);
}

std::string ProgressReport::Finish(ProgressCounts done, Clock::time_point now) const
{
    // The interval is not looked at here. Only a redrawn line still needs its newline: a logged
    // one already has it, and a replaced one stays bare.
    return Text(done, now) + (Style == ProgressStyle::Redrawn ? "\n" : "");
}

std::string ProgressReport::Text(ProgressCounts done, Clock::time_point now) const
{
    const std::string line = ProgressLine(done, Total, now - Start);
    switch (Style) {
    case ProgressStyle::Redrawn: return '\r' + line + "\x1b[K";  // from the line's start, clearing a longer one
    case ProgressStyle::Replaced: return line;
    case ProgressStyle::Logged: return line + '\n';
    }
    return line;
}
