import { Directive } from '@angular/core';

/** Marks the element that goes into the drawer's footer bar. */
@Directive({ selector: '[drawerFooter]' })
export class DrawerFooterDirective {}
