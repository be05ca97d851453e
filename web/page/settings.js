// The settings of the landscape shown: what it was set up with, as the
// landscape dialog's OK (or a link, or a state file) gave them.
'use strict';

class SettingsPanel {
    constructor(list) {
        // The desktop panel's captions, each with the label that shows its
        // value, in the parameters' order; a heading has no value.
        const rows = [
            ['NumLgLbl', 'LargeNumDisp'], ['NumSmLbl', 'SmallNumDisp'], ['RelSzLbl', 'RelSizeDisp'],
            ['PercRelLbl', 'PercRelDisp'], ['AttrLbl'], ['AttLgLbl', 'LgAttrDisp'], ['AttSmLbl', 'SmAttrDisp'],
            ['NoAttLbl', 'NoAttDisp'], ['InvLbl'], ['InvLgLbl', 'LgInvDisp'], ['InvSmLbl', 'SmInvDisp'],
            ['NoInvLbl', 'NoInvDisp'], ['PlausLbl', 'PlausDisp'],
        ];
        this.values = [];
        for (const [caption, value] of rows) {
            const term = document.createElement('dt');
            term.id = caption;
            term.textContent = Texts.of('Settings', caption);
            // Indented as on the desktop panel, where "Large:" stands under "Attractive?".
            term.style.paddingLeft = `${(FormTexts.Settings.widgets[caption].x - 8) / 24}em`;
            list.append(term);
            if (!value) {
                term.className = 'heading';
                continue;
            }
            const definition = document.createElement('dd');
            definition.id = value;
            list.append(definition);
            this.values.push(definition);
        }
    }

    // `values` in the order of the core's parameter table.
    show(values) {
        this.values.forEach((element, p) => { element.textContent = String(values[p]); });
    }
}
