// The options dialog: a box for each rule option of the core's option table,
// in its order, with the table's caption and, where the desktop program's form
// has them, the words under its box there. The options take effect on the
// dialog's OK, as in the desktop program.
import { Texts } from './texts.js';

export class OptionsDialog {
    // `definitions`: the core's option table; `onOK(switches)` is told of
    // OK with a setting for every option, in the table's order.
    constructor(definitions, onOK) {
        Texts.fill('Options', ['POLbl']);
        const ok = document.getElementById('OptionsOKBtn');
        Texts.setCaption(ok, Texts.of('Options', 'BitBtn1'));
        this.boxes = definitions.map((option) => {
            const box = document.createElement('input');
            box.type = 'checkbox';
            box.id = option.box;
            const caption = document.createElement('span');
            caption.id = `${option.box}Text`;
            caption.textContent = option.words;
            const row = document.createElement('label');
            row.className = 'option';
            row.append(box, ' ', caption);
            ok.before(row);
            const explanation = Texts.labelAfter('Options', option.box);
            if (explanation) {
                const words = document.createElement('p');
                words.id = explanation;
                words.className = 'explanation';
                words.textContent = Texts.of('Options', explanation);
                ok.before(words);
            }
            return box;
        });
        ok.addEventListener('click', () => onOK(this.boxes.map((box) => box.checked)));
    }

    // Ticks the boxes of the options switched on, `switches` in the table's order.
    show(switches) {
        this.boxes.forEach((box, i) => { box.checked = switches[i]; });
    }
}
