// A button that opens a small panel under it (the Information menu, the View
// choices), closed again by Escape, which gives the keyboard back to the
// button, or by a press anywhere else.

export class Popup {
    constructor(button, panel) {
        this.button = button;
        this.panel = panel;
        button.addEventListener('click', () => this.setOpen(panel.hidden));
        panel.addEventListener('keydown', (event) => {
            if (event.key !== 'Escape') return;
            this.setOpen(false);
            button.focus();
        });
        document.addEventListener('pointerdown', (event) => {
            if (!panel.hidden && !panel.contains(event.target) && !button.contains(event.target)) this.setOpen(false);
        });
    }

    setOpen(open) {
        this.panel.hidden = !open;
        this.button.setAttribute('aria-expanded', String(open));
        if (open) this.panel.querySelector('button, select').focus();
    }
}
