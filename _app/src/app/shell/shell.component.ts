import { ChangeDetectionStrategy, Component } from '@angular/core';
import { RouterOutlet } from '@angular/router';

@Component({
  selector: 'app-shell',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [RouterOutlet],
  template: `<main id="conteudo-principal" class="page-placeholder" tabindex="-1"><router-outlet /></main>`,
})
export class ShellComponent {}
