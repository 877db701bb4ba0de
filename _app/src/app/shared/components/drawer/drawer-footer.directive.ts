import { Directive } from '@angular/core';

/** Marks the element that goes into the drawer's footer bar. */
// The attribute name the drawer's callers mark their footer with.
// eslint-disable-next-line @angular-eslint/directive-selector
@Directive({ selector: '[drawerFooter]' })
export class DrawerFooterDirective {}
