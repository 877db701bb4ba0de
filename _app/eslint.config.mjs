// @ts-check
import eslint from '@eslint/js';
import angular from 'angular-eslint';
import { defineConfig } from 'eslint/config';
import tseslint from 'typescript-eslint';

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
