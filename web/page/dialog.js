// The landscape dialog beside the map: what OK sets up in a new landscape
// (the three one-digit fields and the share religious) apart from the bars
// that act at once, and OK, enabled exactly when the core admits the values,
// with what it will do, or why it cannot, beside it. After OK it folds away
// and "Set Religious Landscape" brings it back. Ranges, steps and starting
// values are the core's parameter table; each field and bar names the
// parameter it sets.
import { Texts } from './texts.js';
import { parameterIndex, requireEvery } from './parameters.js';

export class LandscapeDialog {
    // `core`: the module; `onBar(p, value)` is told of every move of a bar,
    // p being the parameter's place in the core's table; `onOK(values)` of
    // OK; `onFold(folded)` of every folding and unfolding.
    constructor(core, { onBar, onOK, onFold }) {
        this.core = core;
        this.definitions = core.parameters();
        this.onBar = onBar;
        this.onFold = onFold;
        this.panel = document.getElementById('Parameters');
        this.opener = document.getElementById('SetParameters');
        this.foldButton = document.getElementById('FoldBtn');
        this.ok = document.getElementById('OKBtn');
        this.note = document.getElementById('OKNote');
        Texts.setCaption(this.ok, Texts.of('Params', 'OKBtn'));
        Texts.setCaption(document.getElementById('ParameterLbl'), Texts.of('Params', 'ParameterLbl'));
        this.inputs = {};  // by parameter name

        const fields = document.getElementById('ParameterFields');
        for (const [parameter, input, label] of [['large', 'NumLgRelsBox', 'NumLgRelsLbl'],
            ['small', 'NumSmRelsBox', 'NumRelLbl'], ['ratio', 'SizeRatioBox', 'SizeRatioLbl']])
            this.addField(fields, parameter, input, Texts.of('Params', label));

        const words = (...names) => names.map((name) => Texts.of('Params', name).trim()).join(' ');
        const religious = this.addGroup('ReligiousGroup', words('PctSecularLbl', 'AtStartLbl'));
        this.addBar(religious, 'religious', 'StartPctReligBar', '',
            { low: words('PctLbl1'), high: words('PctLbl3'), unit: '%' });
        const attraction = this.addGroup('AttractionGroup', words('AttractionLbl'), words('AttExpLbl'));
        this.addBar(attraction, 'large-attract', 'LgRelAttractBar', words('LgLbl'));
        this.addBar(attraction, 'small-attract', 'SmRelAttractBar', words('SmLbl'));
        this.addBar(attraction, 'none-attract', 'SecRateBar', words('Label8'));
        const investment = this.addGroup('InvestmentGroup', words('InvRateLbl', 'Label1'), words('InvExpLbl'));
        this.addBar(investment, 'large-invest', 'LgRelInvestBar', words('Label2'));
        this.addBar(investment, 'small-invest', 'SmRelInvestBar', words('Label3'));
        this.addBar(investment, 'none-invest', 'NORelInvestBar', words('Label4'));
        const plausibility = this.addGroup('PlausibilityGroup', words('PlausChlngLbl'), words('PlausExpLbl'));
        this.addBar(plausibility, 'plausibility', 'PlausRateBar', '', { low: words('LowLbl2'), high: words('HighLbl2') });
        requireEvery(this.definitions, this.inputs, 'the landscape dialog');

        this.ok.addEventListener('click', () => onOK(this.values()));
        this.foldButton.addEventListener('click', () => this.fold());
        // Enter in a field presses OK, the dialog's default button; Escape folds the dialog where it may.
        this.panel.addEventListener('keydown', (event) => {
            if (event.key === 'Enter' && event.target.classList.contains('digit') && !this.ok.disabled) {
                event.preventDefault();
                this.ok.click();
            } else if (event.key === 'Escape' && !this.foldButton.hidden) {
                this.fold();
            }
        });
        this.check();
    }

    get folded() {
        return this.panel.hidden;
    }

    // Shows the dialog and puts the keyboard in its first field.
    unfold() {
        this.setFolded(false);
        this.panel.querySelector('input').focus();
    }

    // Folds the dialog away, the keyboard going to the command that brings it back.
    fold() {
        const hadFocus = this.panel.contains(document.activeElement);
        this.setFolded(true);
        if (hadFocus) this.opener.focus();
    }

    // Once a landscape is shown the dialog may fold without OK: its bars have acted already.
    allowFolding() {
        this.foldButton.hidden = false;
    }

    setFolded(folded) {
        this.panel.hidden = folded;
        this.opener.setAttribute('aria-expanded', String(!folded));
        this.onFold(folded);
    }

    // A row of the dialog: a label with `caption`, and the input `id` it names.
    labelledInput(rowClass, id, caption, properties) {
        const row = document.createElement('div');
        row.className = rowClass;
        const label = document.createElement('label');
        label.htmlFor = id;
        label.id = `${id}Label`;
        label.textContent = caption;
        const input = document.createElement('input');
        Object.assign(input, { id, ...properties });
        row.append(label);
        return { row, input };
    }

    addField(parent, parameter, id, caption) {
        const definition = this.definitions[parameterIndex(this.definitions, parameter)];
        const { row, input } = this.labelledInput('field-row', id, caption,
            { className: 'digit', inputMode: 'numeric', autocomplete: 'off', spellcheck: false });
        input.value = String(definition.default);
        input.setAttribute('aria-describedby', 'OKNote');
        // One digit only: a digit typed or pasted replaces the one there, anything else is refused.
        input.addEventListener('beforeinput', (event) => {
            if (!event.inputType.startsWith('insert')) return;
            event.preventDefault();
            const digit = (event.data ?? event.dataTransfer?.getData('text') ?? '').match(/[0-9]/);
            if (digit) this.setField(input, digit[0], definition);
        });
        input.addEventListener('input', () => this.setField(input, input.value, definition));
        input.addEventListener('focus', () => input.select());
        row.append(input);
        parent.append(row);
        this.inputs[parameter] = input;
    }

    // An emptied field gets its starting digit back at once; every change runs the check.
    setField(input, text, definition) {
        input.value = /^[0-9]$/.test(text) ? text : String(definition.default);
        input.select();
        this.check();
    }

    // A group of bars; its first bar places it.
    addGroup(id, heading, explanation) {
        const group = document.createElement('fieldset');
        group.id = id;
        const legend = document.createElement('legend');
        legend.id = `${id}Legend`;
        legend.textContent = heading;
        group.append(legend);
        if (explanation) {
            const words = document.createElement('p');
            words.className = 'explanation';
            words.textContent = explanation;
            group.append(words);
        }
        return group;
    }

    // A bar for `parameter`; `low` and `high` name its ends, `unit` follows its value.
    addBar(group, parameter, id, caption,
        { low = Texts.of('Params', 'LowLbl1'), high = Texts.of('Params', 'HighLbl1'), unit = '' } = {}) {
        const p = parameterIndex(this.definitions, parameter);
        const definition = this.definitions[p];
        // With what OK sets up, or with what acts at once, as the core's table says of its parameter.
        if (!group.parentElement)
            document.getElementById(definition.setUpOnly ? 'WaitsForOK' : 'ActAtOnce').append(group);
        const { row, input } = this.labelledInput('bar-row', id, caption,
            { type: 'range', min: definition.min, max: definition.max, step: definition.step });
        input.value = String(definition.default);
        // Named with its group, "Attractiveness of Religions LARGE", since LARGE alone says little.
        input.setAttribute('aria-labelledby', caption ? `${group.id}Legend ${id}Label` : `${group.id}Legend`);
        const lowEnd = document.createElement('span');
        lowEnd.className = 'bar-end';
        lowEnd.textContent = low;
        const highEnd = document.createElement('span');
        highEnd.className = 'bar-end';
        highEnd.textContent = high;
        // The bar says its value itself; this is for the eye only.
        const value = document.createElement('span');
        value.className = 'bar-value';
        value.id = `${id}Value`;
        value.setAttribute('aria-hidden', 'true');
        const showValue = () => {
            value.textContent = input.value + unit;
            input.setAttribute('aria-valuetext', value.textContent);
        };
        showValue();
        input.addEventListener('input', () => {
            showValue();
            this.onBar(p, Number(input.value));
        });
        row.append(lowEnd, input, highEnd, value);
        group.append(row);
        input.showValue = showValue;
        this.inputs[parameter] = input;
    }

    // The values in the order of the core's parameter table.
    values() {
        return this.definitions.map(({ option }) => Number(this.inputs[option].value));
    }

    // Settings taken from elsewhere (a link, a state file), in the order of
    // the core's parameter table, fill the fields and move the bars.
    show(values) {
        this.definitions.forEach(({ option }, p) => {
            const input = this.inputs[option];
            input.value = String(values[p]);
            input.showValue?.();
        });
        this.check();
    }

    // OK is enabled exactly when the core admits the values; beside it, what it will do or why it cannot.
    check() {
        const reason = this.core.inadmissibleReason(this.values());
        this.ok.disabled = reason !== '';
        this.note.textContent = reason === '' ? WhatOKDoes : `OK waits: ${reason}.`;
        this.note.classList.toggle('refusal', reason !== '');
    }
}

const WhatOKDoes = 'OK draws a new landscape from all these settings, its people placed afresh at random.';
