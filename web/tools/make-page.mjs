// Makes the browser edition from the page's sources: one HTML file with
// everything inside it (the WebAssembly module, scripts, styles, texts and
// icon), which opens from a disk, a stick or an e-mail and makes no request;
// and the same page as a folder of files for a web server.
//
// node make-page.mjs --page DIR --ui DIR --icon FILE --core JS --single FILE --folder DIR
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { allFormTexts } from './ui-texts.mjs';

const { values: options } = parseArgs({
    options: {
        page: { type: 'string' },
        ui: { type: 'string' },
        icon: { type: 'string' },
        core: { type: 'string' },
        single: { type: 'string' },
        folder: { type: 'string' },
    },
});
for (const name of ['page', 'ui', 'icon', 'core', 'single', 'folder'])
    if (!options[name]) throw new Error(`--${name} is needed`);

// The forms whose words the page shows.
const forms = ['Main', 'Params', 'Settings', 'ChurchCensus', 'Options', 'Instructions', 'Background', 'History'];
const everyForm = allFormTexts(options.ui);
const formTexts = Object.fromEntries(forms.map((name) => [name, everyForm[name]]));
const formTextsScript = `const FormTexts = ${JSON.stringify(formTexts)};\n`;

const template = fs.readFileSync(path.join(options.page, 'steeplewood.html'), 'utf8');
const coreWasm = options.core.replace(/\.js$/, '.wasm');
const coreName = path.basename(options.core);

// A script's or style's text inside the page: nothing in it may end its element early.
const inlined = (text) => text.replaceAll('</', '<\\/').replaceAll('<!--', '<\\!--');

function sourceOf(name) {
    if (name === 'form-texts.js') return formTextsScript;
    if (name === coreName) return fs.readFileSync(options.core, 'utf8');
    return fs.readFileSync(path.join(options.page, name), 'utf8');
}

const scriptTag = /<script src="([\w.-]+)"><\/script>/g;
const styleTag = /<link rel="stylesheet" href="([\w.-]+)">/g;
const iconTag = /<link rel="icon" href="([\w.-]+)"[^>]*>/;
const securityTag = /<meta http-equiv="Content-Security-Policy" content="[^"]*">/;

// The single file: the module's bytes go in as text for the page to hand
// over, so that nothing is fetched, not even a data: address.
const wasmScript = `const CoreWasm = "${fs.readFileSync(coreWasm).toString('base64')}";\n`;
const icon = `data:image/svg+xml;base64,${fs.readFileSync(options.icon).toString('base64')}`;
let single = template
    .replace(securityTag,
        '<meta http-equiv="Content-Security-Policy" content="default-src \'none\'; ' +
        'script-src \'unsafe-inline\' \'wasm-unsafe-eval\'; style-src \'unsafe-inline\'; img-src data: blob:; ' +
        'base-uri \'none\'; form-action \'none\'">')
    .replace(iconTag, `<link rel="icon" href="${icon}" type="image/svg+xml">`)
    .replace(styleTag, (_, name) => `<style>\n${inlined(sourceOf(name))}</style>`)
    .replace(scriptTag, (_, name) => {
        const script = `<script>\n${inlined(sourceOf(name))}</script>`;
        return name === coreName ? `<script>\n${wasmScript}</script>\n${script}` : script;
    });
if (/\b(src|href)="(?!data:)/.test(single)) throw new Error('the single page still refers to a file');
fs.writeFileSync(options.single, single);

// The folder: the same page, each part in its own file.
fs.rmSync(options.folder, { recursive: true, force: true });
fs.mkdirSync(options.folder, { recursive: true });
fs.writeFileSync(path.join(options.folder, 'index.html'), template);
const parts = [...template.matchAll(scriptTag), ...template.matchAll(styleTag)].map((m) => m[1]);
for (const name of parts) fs.writeFileSync(path.join(options.folder, name), sourceOf(name));
fs.copyFileSync(coreWasm, path.join(options.folder, path.basename(coreWasm)));
fs.copyFileSync(options.icon, path.join(options.folder, template.match(iconTag)[1]));
