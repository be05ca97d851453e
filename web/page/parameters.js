// The page names each parameter by its option name in the core's parameter
// table; the core takes and gives values in the table's order.

// Where parameter `option` stands in `definitions`, the core's table.
export function parameterIndex(definitions, option) {
    const p = definitions.findIndex((definition) => definition.option === option);
    if (p < 0) throw new Error(`the core has no parameter ${option}`);
    return p;
}

// Throws unless `byName` has an entry for every parameter of `definitions`
// and for no other, so that a parameter the page does not show is caught at
// once; `where` names what shows them.
export function requireEvery(definitions, byName, where) {
    const options = definitions.map((definition) => definition.option);
    const missing = options.filter((option) => !(option in byName));
    const unknown = Object.keys(byName).filter((option) => !options.includes(option));
    if (missing.length > 0) throw new Error(`${where} has nothing for the parameters ${missing.join(', ')}`);
    if (unknown.length > 0) throw new Error(`${where} names parameters the core does not have: ${unknown.join(', ')}`);
}
