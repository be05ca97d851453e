// The program's words on the page, all taken from the desktop program's forms
// (read from its Designer files when the page is made).
import FormTexts from './form-texts.js';

export const Texts = {
    // The text of widget or action `name` of `form`.
    of(form, name) {
        const texts = FormTexts[form];
        const found = texts.widgets[name] ?? texts.actions[name];
        if (found?.text === undefined) throw new Error(`no text for ${form}.${name}`);
        return found.text;
    },

    title(form) {
        return FormTexts[form].title;
    },

    // Where and how `form` places widget `name`: {kind, text, x, y, ...}.
    widget(form, name) {
        return FormTexts[form].widgets[name];
    },

    // Action `name` of `form`: {text, shortcut, tip}.
    action(form, name) {
        return FormTexts[form].actions[name];
    },

    // The name of the label that follows widget `name` in `form`, the words
    // the form shows under it; undefined where the form has none.
    labelAfter(form, name) {
        const names = Object.keys(FormTexts[form].widgets);
        const next = names[names.indexOf(name) + 1];
        return names.includes(name) && FormTexts[form].widgets[next]?.kind === 'QLabel' ? next : undefined;
    },

    // Shows a caption whose "&" marks the key that reaches it with Alt, as in a
    // menu: the letter is underlined and becomes the element's access key.
    setCaption(element, text) {
        const at = text.indexOf('&');
        if (at < 0 || at === text.length - 1) {
            element.textContent = text;
            return;
        }
        const letter = document.createElement('u');
        letter.textContent = text[at + 1];
        element.replaceChildren(text.slice(0, at), letter, text.slice(at + 2));
        element.accessKey = text[at + 1].toLowerCase();
    },

    // The caption as plain text, without its "&".
    plain(text) {
        return text.replace(/&(.)/g, '$1');
    },

    // Fills each element whose id names a widget or action of `form` with its text.
    fill(form, names) {
        for (const name of names) this.setCaption(document.getElementById(name), this.of(form, name));
    },

    // A reading window (the instructions, the background) from its form: the
    // labels in reading order, those on one line side by side (a number and
    // its paragraph), the largest text as the title, the button as OK.
    fillReading(dialog, form) {
        const widgets = Object.entries(FormTexts[form].widgets).map(([name, widget]) => ({ name, ...widget }));
        const labels = widgets.filter((w) => w.kind === 'QLabel' && w.text !== undefined);
        const button = widgets.find((w) => w.kind === 'QPushButton');
        labels.sort((a, b) => a.y - b.y || a.x - b.x);
        const title = labels.reduce((largest, label) => (label.points > largest.points ? label : largest));
        const left = Math.min(...labels.filter((l) => l !== title).map((l) => l.x));

        const content = document.createElement('form');
        content.method = 'dialog';
        const heading = document.createElement('h2');
        heading.id = `${dialog.id}Title`;
        this.styleLike(heading, title);
        heading.textContent = title.text;
        content.append(heading);
        dialog.setAttribute('aria-labelledby', heading.id);

        let row = null;
        let rowTop = null;
        for (const label of labels.filter((l) => l !== title)) {
            // A label that starts within a few pixels of the last one's top stands on its line.
            if (row === null || label.y - rowTop > 8) {
                row = document.createElement('div');
                row.className = 'reading-row';
                row.style.marginLeft = `${(label.x - left) / 16}em`;
                rowTop = label.y;
                content.append(row);
            }
            const part = document.createElement('p');
            part.id = `${dialog.id}-${label.name}`;
            this.styleLike(part, label);
            part.textContent = label.text;
            row.append(part);
        }
        const ok = document.createElement('button');
        ok.id = `${dialog.id}-${button.name}`;
        ok.value = 'ok';
        ok.textContent = button.text;
        content.append(ok);
        dialog.replaceChildren(content);
    },

    styleLike(element, widget) {
        if (widget.points) element.style.fontSize = `${(widget.points / 11).toFixed(3)}rem`;
        element.style.fontWeight = widget.bold ? 'bold' : 'normal';
        if (widget.underline) element.style.textDecoration = 'underline';
        if (widget.italic) element.style.fontStyle = 'italic';
    },
};
