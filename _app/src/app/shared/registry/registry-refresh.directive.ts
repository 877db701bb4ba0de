import { Directive, input } from '@angular/core';

/** Makes a button a list's refresh button: the kit's icon button, off while the list loads. */
@Directive({
  selector: 'button[appRegistryRefresh]',
  host: {
    type: 'button',
    class: 'icon-action',
    '[title]': 'label()',
    '[attr.aria-label]': 'label()',
    '[disabled]': 'busy()',
  },
})
export class RegistryRefreshDirective {
  readonly label = input('Atualizar lista');
  readonly busy = input(false);
}
