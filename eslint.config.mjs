// The JavaScript of the browser edition: the page's modules, the tools that
// make the page, its browser tests and its benchmarks. ctest's Web.lint runs
// it, so `make test` keeps them clean.
import js from '@eslint/js';
import globals from 'globals';

export default [
    { ignores: ['build*/'] },
    js.configs.recommended,
    {
        rules: {
            eqeqeq: 'error',
            'no-var': 'error',
            'prefer-const': 'error',
        },
    },
    {
        // The page's modules run in the browser.
        files: ['web/page/**/*.js'],
        languageOptions: { globals: globals.browser },
    },
    {
        files: ['web/tools/**/*.mjs'],
        languageOptions: { globals: globals.node },
    },
    {
        // The tests and benchmarks run under node and hand functions to the
        // page, which run there.
        files: ['tests/web/**/*.mjs', 'bench/**/*.mjs'],
        languageOptions: { globals: { ...globals.node, ...globals.browser } },
    },
];
