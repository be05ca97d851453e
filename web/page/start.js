// Starts the page: the words at once, then the core, then the market.
// make-page.mjs bundles this module with all it imports, among them the
// core's script and, in the single file, the core's bytes.
import coreWasm from './core-wasm.js';
import { Page } from './page.js';
import createSteeplewoodCore from './steeplewood-core.js';
import { Texts } from './texts.js';

function bytesOf(base64) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
}

document.title = Texts.plain(Texts.title('Main'));
for (const id of ['TitleLabel', 'DescriptionLbl', 'AuthorLbl', 'NoticeLbl', 'FreewareLbl'])
    document.getElementById(id).textContent = Texts.of('Main', id);
try {
    // In the single file the module's bytes come with the page (base64); in the folder it fetches them.
    const settings = coreWasm === null ? {} : { wasmBinary: bytesOf(coreWasm) };
    const core = await createSteeplewoodCore(settings);
    new Page(core);
    document.documentElement.dataset.ready = 'true';
} catch (error) {
    document.getElementById('DescriptionLbl').textContent = `The page cannot start here: ${error}`;
    throw error;
}
