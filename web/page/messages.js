// The page's one message line, just above the map: what a command could not
// do, or what it handed over, in one line (all of it where the line is
// pointed at or focused), until the next command that succeeds.

export class MessageLine {
    constructor() {
        this.line = document.getElementById('MessageLine');
        this.text = document.getElementById('Message');
        this.actions = document.getElementById('MessageActions');
    }

    // `actions`: [{caption, act}], buttons after the text for what to do instead.
    show(text, { problem = false, actions = [] } = {}) {
        this.text.textContent = text;
        this.text.title = text;
        this.text.setAttribute('role', problem ? 'alert' : 'status');
        this.line.classList.toggle('problem', problem);
        this.actions.replaceChildren(...actions.map(({ caption, act }) => {
            const button = document.createElement('button');
            button.textContent = caption;
            button.addEventListener('click', act);
            return button;
        }));
        this.line.hidden = false;
    }

    clear() {
        if (this.line.hidden) return;
        this.line.hidden = true;
        this.text.textContent = '';
        this.actions.replaceChildren();
    }

    get shown() {
        return this.line.hidden ? '' : this.text.textContent;
    }
}
