// The landscape dialog, always beside the map: three one-digit fields, eight
// bars that act at once, and OK, enabled exactly when the core admits the
// values. Ranges, steps and starting values are the core's parameter table.
'use strict';

class LandscapeDialog {
    // `core`: the module; `onBar(parameter, value)` is told of every move of
    // a bar, `onOK(values)` of OK.
    constructor(core, { onBar, onOK }) {
        this.core = core;
        this.definitions = core.parameters();
        this.ok = document.getElementById('OKBtn');
        Texts.setCaption(this.ok, Texts.of('Params', 'OKBtn'));
        Texts.setCaption(document.getElementById('ParameterLbl'), Texts.of('Params', 'ParameterLbl'));
        this.inputs = [];

        const fields = document.getElementById('ParameterFields');
        for (const [p, input, label] of [[0, 'NumLgRelsBox', 'NumLgRelsLbl'], [1, 'NumSmRelsBox', 'NumRelLbl'],
            [2, 'SizeRatioBox', 'SizeRatioLbl']])
            this.inputs[p] = this.addField(fields, p, input, Texts.of('Params', label));

        const words = (...names) => names.map((name) => Texts.of('Params', name).trim()).join(' ');
        const religious = this.addGroup('ReligiousGroup', words('PctSecularLbl', 'AtStartLbl'));
        this.inputs[3] = this.addBar(religious, 3, 'StartPctReligBar', '', onBar, words('PctLbl1'), words('PctLbl3'));
        const attraction = this.addGroup('AttractionGroup', words('AttractionLbl'), words('AttExpLbl'));
        this.inputs[4] = this.addBar(attraction, 4, 'LgRelAttractBar', words('LgLbl'), onBar);
        this.inputs[5] = this.addBar(attraction, 5, 'SmRelAttractBar', words('SmLbl'), onBar);
        this.inputs[6] = this.addBar(attraction, 6, 'SecRateBar', words('Label8'), onBar);
        const investment = this.addGroup('InvestmentGroup', words('InvRateLbl', 'Label1'), words('InvExpLbl'));
        this.inputs[7] = this.addBar(investment, 7, 'LgRelInvestBar', words('Label2'), onBar);
        this.inputs[8] = this.addBar(investment, 8, 'SmRelInvestBar', words('Label3'), onBar);
        this.inputs[9] = this.addBar(investment, 9, 'NORelInvestBar', words('Label4'), onBar);
        const plausibility = this.addGroup('PlausibilityGroup', words('PlausChlngLbl'), words('PlausExpLbl'));
        this.inputs[10] = this.addBar(plausibility, 10, 'PlausRateBar', '', onBar, words('LowLbl2'), words('HighLbl2'));

        this.ok.addEventListener('click', () => onOK(this.values()));
        // Enter in a field presses OK, the dialog's default button.
        document.getElementById('Parameters').addEventListener('keydown', (event) => {
            if (event.key === 'Enter' && event.target.classList.contains('digit') && !this.ok.disabled) {
                event.preventDefault();
                this.ok.click();
            }
        });
        this.check();
    }

    // A row of the dialog: a label with `caption`, and the input `id` it names.
    labelledInput(rowClass, id, caption, properties) {
        const row = document.createElement('div');
        row.className = rowClass;
        const label = document.createElement('label');
        label.htmlFor = id;
        label.textContent = caption;
        const input = document.createElement('input');
        Object.assign(input, { id, ...properties });
        row.append(label);
        return { row, input };
    }

    addField(parent, p, id, caption) {
        const { row, input } = this.labelledInput('field-row', id, caption,
            { className: 'digit', inputMode: 'numeric', autocomplete: 'off', spellcheck: false });
        input.value = String(this.definitions[p].default);
        input.setAttribute('aria-describedby', 'OKBtn');
        // One digit only: a digit typed or pasted replaces the one there, anything else is refused.
        input.addEventListener('beforeinput', (event) => {
            if (!event.inputType.startsWith('insert')) return;
            event.preventDefault();
            const digit = (event.data ?? event.dataTransfer?.getData('text') ?? '').match(/[0-9]/);
            if (digit) this.setField(input, digit[0]);
        });
        input.addEventListener('input', () => this.setField(input, input.value));
        input.addEventListener('focus', () => input.select());
        row.append(input);
        parent.append(row);
        return input;
    }

    // An emptied field gets its starting digit back at once; every change runs the check.
    setField(input, text) {
        const p = this.inputs.indexOf(input);
        input.value = /^[0-9]$/.test(text) ? text : String(this.definitions[p].default);
        input.select();
        this.check();
    }

    // A group of bars, placed before the dialog's closing lines.
    addGroup(id, heading, explanation) {
        const group = document.createElement('fieldset');
        group.id = id;
        const legend = document.createElement('legend');
        legend.textContent = heading;
        group.append(legend);
        if (explanation) {
            const words = document.createElement('p');
            words.className = 'explanation';
            words.textContent = explanation;
            group.append(words);
        }
        document.getElementById('LinkProblem').before(group);
        return group;
    }

    addBar(group, p, id, caption, onBar, low = Texts.of('Params', 'LowLbl1'), high = Texts.of('Params', 'HighLbl1')) {
        const definition = this.definitions[p];
        const { row, input } = this.labelledInput('bar-row', id, caption,
            { type: 'range', min: definition.min, max: definition.max, step: definition.step });
        input.value = String(definition.default);
        if (!caption) input.setAttribute('aria-label', group.querySelector('legend').textContent);
        const lowEnd = document.createElement('span');
        lowEnd.className = 'bar-end';
        lowEnd.textContent = low;
        const highEnd = document.createElement('span');
        highEnd.className = 'bar-end';
        highEnd.textContent = high;
        const value = document.createElement('output');
        value.htmlFor = id;
        value.id = `${id}Value`;
        const percent = p === 3 ? '%' : '';
        const showValue = () => { value.textContent = input.value + percent; };
        showValue();
        input.addEventListener('input', () => {
            showValue();
            onBar(p, Number(input.value));
        });
        row.append(lowEnd, input, highEnd, value);
        group.append(row);
        input.showValue = showValue;
        return input;
    }

    values() {
        return this.inputs.map((input) => Number(input.value));
    }

    // Settings taken from elsewhere (a link, a state file) fill the fields and move the bars.
    show(values) {
        values.forEach((value, p) => {
            this.inputs[p].value = String(value);
            this.inputs[p].showValue?.();
        });
        this.check();
    }

    check() {
        const reason = this.core.inadmissibleReason(this.values());
        this.ok.disabled = reason !== '';
        this.ok.title = reason;
    }

    focus() {
        this.inputs[0].focus();
    }
}
