// The checks of the project's JavaScript: ESLint's recommended rules, with the globals of where
// each file runs. Formatting is Prettier's (.prettierrc.json).
import js from '@eslint/js';
import globals from 'globals';

export default [
    // Built files (the Emscripten loader among them) and installed packages.
    { ignores: ['build/', 'build-*/', 'out/', '**/node_modules/'] },
    js.configs.recommended,
    // The page's modules.
    { files: ['web/**/*.js'], languageOptions: { globals: globals.browser } },
    // The notice of an unsupported browser: a classic script that the oldest browsers parse.
    {
        files: ['web/js/support.js'],
        languageOptions: { ecmaVersion: 5, sourceType: 'script' },
    },
    // The service worker: a classic script in the worker's global scope.
    {
        files: ['web/sw.js'],
        languageOptions: { sourceType: 'script', globals: globals.serviceworker },
    },
    // Run by node: the tests, the benchmark, the tools, the site's assembly and this file.
    {
        files: [
            'tests/**/*.{js,mjs}',
            'benchmarks/**/*.js',
            'tools/**/*.mjs',
            'web/assembly/*.mjs',
            '*.js',
        ],
        languageOptions: { globals: globals.node },
    },
    // The browser tests and the benchmark also hand functions to the page, which run there.
    {
        files: ['tests/web/**/*.js', 'benchmarks/web/**/*.js'],
        languageOptions: { globals: { ...globals.node, ...globals.browser } },
    },
];
