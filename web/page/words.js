// The map in words, for a screen reader: the members of no religion and of
// each church in use, by the names the chart's legend gives them.

// `census`: members by affiliation; `names`: the legend's names.
export function censusInWords(census, numChurches, names) {
    const parts = names.slice(0, numChurches + 1).map((name, affiliation) => `${name}: ${census[affiliation]}`);
    return `Members of each affiliation on the map: ${parts.join(', ')}.`;
}
