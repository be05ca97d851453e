// Makes the browser edition from the page's sources: one HTML file with
// everything inside it (the WebAssembly module, scripts, styles, texts and
// icon), which opens from a disk, a stick or an e-mail and makes no request;
// and the same page as a folder of files for a web server. The page's script
// is an ES module bundled with every module it imports, the core's script
// among them, so that the page's parts share nothing through globals.
//
// node make-page.mjs --page DIR --ui DIR --icon FILE --core JS --single FILE --folder DIR
import { build } from 'esbuild';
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

const template = fs.readFileSync(path.join(options.page, 'steeplewood.html'), 'utf8');
const coreWasm = options.core.replace(/\.js$/, '.wasm');

// A script's or style's text inside the page: nothing in it may end its element early.
const inlined = (text) => text.replaceAll('</', '<\\/').replaceAll('<!--', '<\\!--');

// The module `entry` with all it imports, as one ES module. Three of the
// modules are made here: the forms' texts (./form-texts.js), the core's bytes
// as base64 or, where the page fetches them, null (./core-wasm.js), and the
// core's script (./steeplewood-core.js), the one Emscripten wrote.
async function bundled(entry, wasmBase64) {
    const made = {
        'form-texts.js': { contents: JSON.stringify(formTexts), loader: 'json' },
        'core-wasm.js': { contents: `export default ${JSON.stringify(wasmBase64)};\n`, loader: 'js' },
    };
    const madeParts = {
        name: 'made-parts',
        setup(builder) {
            builder.onResolve({ filter: /^\.\/steeplewood-core\.js$/ }, () => ({ path: path.resolve(options.core) }));
            builder.onResolve({ filter: /^\.\/(form-texts|core-wasm)\.js$/ },
                (found) => ({ path: found.path.slice(2), namespace: 'made' }));
            builder.onLoad({ filter: /.*/, namespace: 'made' }, (found) => made[found.path]);
        },
    };
    const result = await build({
        entryPoints: [path.join(options.page, entry)], bundle: true, write: false, format: 'esm', charset: 'utf8',
        logLevel: 'silent', plugins: [madeParts],
        // The core's script reads its files with these only where it runs under node.
        external: ['fs', 'path'],
    });
    return result.outputFiles[0].text;
}

const sourceOf = (name) => fs.readFileSync(path.join(options.page, name), 'utf8');

const scriptTag = /<script type="module" src="([\w.-]+)"><\/script>/g;
const styleTag = /<link rel="stylesheet" href="([\w.-]+)">/g;
const iconTag = /<link rel="icon" href="([\w.-]+)"[^>]*>/;
const securityTag = /<meta http-equiv="Content-Security-Policy" content="[^"]*">/;

// The single file: the module's bytes go in as text for the page to hand
// over, so that nothing is fetched, not even a data: address.
const wasmBase64 = fs.readFileSync(coreWasm).toString('base64');
const singleScripts = new Map();
for (const [, name] of template.matchAll(scriptTag)) singleScripts.set(name, await bundled(name, wasmBase64));
const icon = `data:image/svg+xml;base64,${fs.readFileSync(options.icon).toString('base64')}`;
const single = template
    .replace(securityTag,
        '<meta http-equiv="Content-Security-Policy" content="default-src \'none\'; ' +
        'script-src \'unsafe-inline\' \'wasm-unsafe-eval\'; style-src \'unsafe-inline\'; img-src data: blob:; ' +
        'base-uri \'none\'; form-action \'none\'">')
    .replace(iconTag, `<link rel="icon" href="${icon}" type="image/svg+xml">`)
    .replace(styleTag, (_, name) => `<style>\n${inlined(sourceOf(name))}</style>`)
    .replace(scriptTag, (_, name) => `<script type="module">\n${inlined(singleScripts.get(name))}</script>`);
if (/\b(src|href)="(?!data:)/.test(single)) throw new Error('the single page still refers to a file');
fs.writeFileSync(options.single, single);

// The folder: the same page, its script, style, module and icon each in its own file.
fs.rmSync(options.folder, { recursive: true, force: true });
fs.mkdirSync(options.folder, { recursive: true });
fs.writeFileSync(path.join(options.folder, 'index.html'), template);
for (const [, name] of template.matchAll(scriptTag))
    fs.writeFileSync(path.join(options.folder, name), await bundled(name, null));
for (const [, name] of template.matchAll(styleTag)) fs.writeFileSync(path.join(options.folder, name), sourceOf(name));
fs.copyFileSync(coreWasm, path.join(options.folder, path.basename(coreWasm)));
fs.copyFileSync(options.icon, path.join(options.folder, template.match(iconTag)[1]));
