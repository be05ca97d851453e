// The settings of the landscape shown: what it was set up with, as the
// landscape dialog's OK (or a link, or a state file) gave them.
import { Texts } from './texts.js';
import { requireEvery } from './parameters.js';

// The desktop panel's captions in its order, each with the label that shows
// its value and the parameter it shows; a heading has no value.
const Rows = [
    ['NumLgLbl', 'LargeNumDisp', 'large'], ['NumSmLbl', 'SmallNumDisp', 'small'],
    ['RelSzLbl', 'RelSizeDisp', 'ratio'], ['PercRelLbl', 'PercRelDisp', 'religious'], ['AttrLbl'],
    ['AttLgLbl', 'LgAttrDisp', 'large-attract'], ['AttSmLbl', 'SmAttrDisp', 'small-attract'],
    ['NoAttLbl', 'NoAttDisp', 'none-attract'], ['InvLbl'], ['InvLgLbl', 'LgInvDisp', 'large-invest'],
    ['InvSmLbl', 'SmInvDisp', 'small-invest'], ['NoInvLbl', 'NoInvDisp', 'none-invest'],
    ['PlausLbl', 'PlausDisp', 'plausibility'],
];

export class SettingsPanel {
    // `definitions`: the core's parameter table.
    constructor(list, definitions) {
        this.definitions = definitions;
        this.values = {};
        for (const [caption, value, parameter] of Rows) {
            const term = document.createElement('dt');
            term.id = caption;
            term.textContent = Texts.of('Settings', caption);
            // Indented as on the desktop panel, where "Large:" stands under "Attractive?".
            term.style.paddingLeft = `${(Texts.widget('Settings', caption).x - 8) / 24}em`;
            list.append(term);
            if (!value) {
                term.className = 'heading';
                continue;
            }
            const definition = document.createElement('dd');
            definition.id = value;
            list.append(definition);
            this.values[parameter] = definition;
        }
        requireEvery(definitions, this.values, 'the settings panel');
    }

    // `values` in the order of the core's parameter table.
    show(values) {
        this.definitions.forEach(({ option }, p) => { this.values[option].textContent = String(values[p]); });
    }
}
