// Copy link and Copy batch command. A link repeats the run shown where the
// batch program would; otherwise it sets up the settings in force (bars and
// options as changed) on the same seed from cycle 0. It is made of the
// page's own address, or of the base address a course server's copy of the
// page names; a page opened from a disk has no address for others, and says
// so, offering the batch command and the state file instead.
import * as Files from './files.js';
import { Texts } from './texts.js';

export class Sharing {
    // `market`: the page's; `messages`: the message line; `saveState()` saves the state file.
    constructor(market, messages, { saveState }) {
        this.market = market;
        this.messages = messages;
        this.saveState = saveState;
    }

    async copyCommand() {
        await this.copy(this.market.repeatCommand(), '');
    }

    async copyLink() {
        const base = linkBase();
        if (base.problem) {
            this.messages.show(base.problem, { problem: true });
            return;
        }
        if (base.fromDisk) {
            this.offerInstead();
            return;
        }
        const repeated = this.market.repeatLink();
        const link = `${base.address}#${repeated || this.market.settingsLink()}`;
        await this.copy(link, repeated ? '' : ' (these settings from cycle 0, since the run so far cannot be repeated)');
    }

    offerInstead() {
        const plain = (name) => Texts.plain(Texts.of('History', name));
        const actions = [{ caption: plain('SaveStateBtn'), act: () => this.saveState() }];
        if (this.market.notRepeatableReason() === '')
            actions.unshift({ caption: plain('CopyCommandBtn'), act: () => this.copyCommand() });
        this.messages.show('This page is opened from a file on this computer, so a link to it would open only here: ' +
            'share the batch command or the state file instead (or put the page on a web server).', { actions });
    }

    // Puts `text` on the clipboard and says so; where the browser refuses, shows it to be copied by hand.
    async copy(text, note) {
        const copied = await Files.copy(text);
        this.messages.show(copied ? `Copied${note}: ${text}` : `Copy this by hand${note}: ${text}`);
    }
}

// {address} for the links: the base address that the page's
// <meta name="steeplewood-link-base"> gives, else the page's own; {fromDisk}
// for a page from a disk without a base; {problem} for a base that is not an
// http or https address without '?' and '#'.
export function linkBase() {
    const base = document.querySelector('meta[name="steeplewood-link-base"]')?.content.trim() ?? '';
    if (base === '') {
        if (location.protocol === 'file:') return { fromDisk: true };
        return { address: location.href.split('#')[0] };
    }
    let url = null;
    try {
        url = new URL(base);
    } catch {
        // Named below.
    }
    if (!url || !['http:', 'https:'].includes(url.protocol) || /[?#]/.test(base)) {
        const shown = base.length > 40 ? `${base.slice(0, 40)}...` : base;
        return { problem: `The page's link base "${shown}" is not used; allowed: an http:// or https:// address ` +
            'without ? or #' };
    }
    return { address: base };
}
