// @ts-check
import eslint from '@eslint/js';
import angular from 'angular-eslint';
import { defineConfig } from 'eslint/config';
import { createNodeResolver, importX } from 'eslint-plugin-import-x';
import tseslint from 'typescript-eslint';

// The layers of `src/app`: `core` imports only `core`; `shared` only `core` and `shared`; a
// business area may not reach into the frame (`shell/`), save the feedback pieces the platform
// console reads. An import is matched by its text, so each folder depth gets the number of `../`
// that leads to `src/app/` (no folder goes deeper than `deepest`). A test may mount the screens
// that use a piece, so the rule holds the shipped code.
const areas = [
  'auth',
  'catalog',
  'customers',
  'platform',
  'sales',
  'settings',
  'storage',
  'suppliers',
];
const deepest = 8;

/** `folder`'s files at each depth may not import what `above` (after `src/app/`) matches. */
function layer(folder, above, message) {
  return Array.from({ length: deepest + 1 }, (_, depth) => {
    const up = `^(\\.\\./){${depth + 1}}`;
    return {
      files: [`src/app/${folder}/${'*/'.repeat(depth)}*.ts`],
      ignores: ['**/*.test.ts'],
      rules: {
        'no-restricted-imports': [
          'error',
          { patterns: above.map((target) => ({ regex: up + target, message })) },
        ],
        // The same for a chunk loaded on demand (a selector's regex cannot hold a `/`).
        'no-restricted-syntax': [
          'error',
          ...above.map((target) => ({
            selector: `ImportExpression > Literal.source[value=/${(up + target).replaceAll('/', '\\x2F')}/]`,
            message,
          })),
        ],
      },
    };
  });
}

export default defineConfig([
  {
    files: ['**/*.ts'],
    extends: [
      eslint.configs.recommended,
      tseslint.configs.recommended,
      tseslint.configs.stylistic,
      angular.configs.tsRecommended,
    ],
    processor: angular.processInlineTemplates,
    rules: {
      '@angular-eslint/directive-selector': [
        'error',
        { type: 'attribute', prefix: 'app', style: 'camelCase' },
      ],
      '@angular-eslint/component-selector': [
        'error',
        { type: 'element', prefix: 'app', style: 'kebab-case' },
      ],
      // `const { id: _drop, ...rest } = item` is how a field is left out of a copy.
      '@typescript-eslint/no-unused-vars': [
        'error',
        { ignoreRestSiblings: true, argsIgnorePattern: '^_' },
      ],
    },
  },
  {
    files: ['**/*.ts'],
    plugins: { 'import-x': importX },
    settings: {
      'import-x/extensions': ['.ts', '.js'],
      'import-x/parsers': { '@typescript-eslint/parser': ['.ts'] },
      'import-x/resolver-next': [createNodeResolver({ extensions: ['.ts', '.js'] })],
    },
    rules: { 'import-x/no-cycle': ['error', { ignoreExternal: true }] },
  },
  ...layer(
    'core',
    // `src/i18n/modules/` holds the areas' own copy.
    ['(?!core/|\\.\\./)', '\\.\\./i18n/modules/'],
    'core imports only core',
  ),
  ...layer('shared', ['(?!core/|shared/|\\.\\./)'], 'shared imports only core and shared'),
  ...areas.flatMap((area) =>
    layer(area, ['shell/(?!feedback/)'], 'an area does not import the frame (shell/)'),
  ),
  {
    files: ['**/*.html'],
    extends: [angular.configs.templateRecommended, angular.configs.templateAccessibility],
    rules: {
      // The sign-in forms' submit component draws its own label inside the button.
      '@angular-eslint/template/elements-content': [
        'error',
        { allowList: ['aria-label', 'title', 'innerHTML', 'textContent', 'appAuthSubmit'] },
      ],
      // The one decimal field draws its own text input inside the label.
      '@angular-eslint/template/label-has-associated-control': [
        'error',
        { controlComponents: ['app-decimal-field'] },
      ],
    },
  },
]);
