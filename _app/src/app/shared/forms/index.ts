export * from './decimal';
export { DecimalFieldComponent } from './decimal-field.component';
export { DecimalFieldScope } from './decimal-field-scope';
