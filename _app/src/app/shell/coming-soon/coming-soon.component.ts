import { ChangeDetectionStrategy, Component } from '@angular/core';

import { PageHeaderComponent } from '../../shared/components/page-header/page-header.component';

@Component({
  selector: 'app-coming-soon',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [PageHeaderComponent],
  template: `
    <app-page-header
      eyebrow="Produto em evolução"
      title="Estamos construindo isso"
      description="Uma nova capacidade da Quorvanta está sendo desenhada para se encaixar no fluxo da sua organização."
    />
    <section class="card">
      <p class="status"><span class="dot" aria-hidden="true"></span> EM CONSTRUÇÃO</p>
      <p class="label">PRÓXIMO MÓDULO</p>
      <h2>Menos telas soltas.<br /><span>Mais contexto no trabalho.</span></h2>
      <p class="text">
        Estamos conectando esta experiência à mesma base de dados, permissões e padrões que já
        mantêm sua operação organizada.
      </p>
      <ol class="steps">
        <li><b>01</b> Descoberta</li>
        <li><b>02</b> Construção</li>
        <li class="muted"><b>03</b> Disponível</li>
      </ol>
    </section>
  `,
  styles: `
    :host {
      display: grid;
      gap: 24px;
      padding: var(--page-gutter);
    }
    .card {
      max-width: 760px;
      padding: 28px;
      border: 1px solid var(--line);
      border-radius: 20px;
      background: var(--card);
    }
    .status {
      display: inline-flex;
      align-items: center;
      gap: 6px;
      margin: 0;
      font: 700 11px var(--font-mono);
      letter-spacing: 0.1em;
      color: var(--success);
    }
    .dot {
      width: 8px;
      height: 8px;
      border-radius: 50%;
      background: var(--success);
    }
    .label {
      margin: 18px 0 4px;
      font: 700 10px var(--font-mono);
      letter-spacing: 0.12em;
      color: var(--muted);
    }
    h2 {
      margin: 0 0 10px;
      font-size: var(--text-3xl);
      line-height: var(--leading-tight);
    }
    h2 span {
      color: var(--purple-ink);
    }
    .text {
      margin: 0;
      color: var(--muted);
      max-width: 56ch;
    }
    .steps {
      display: flex;
      flex-wrap: wrap;
      gap: 10px;
      list-style: none;
      margin: 22px 0 0;
      padding: 0;
    }
    .steps li {
      padding: 8px 14px;
      border: 1px solid var(--line);
      border-radius: 999px;
      font-weight: 600;
      font-size: var(--text-sm);
    }
    .steps b {
      font-family: var(--font-mono);
      color: var(--purple-ink);
      margin-right: 6px;
    }
    /* A step still to come: dashed and muted, not faded past reading. */
    .steps .muted {
      border-style: dashed;
      color: var(--muted);
    }
    .steps .muted b {
      color: inherit;
    }
  `,
})
export class ComingSoonComponent {}
