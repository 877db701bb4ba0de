// What the window tests of offline sales share: the fake's control endpoint, the sales it
// received, and a sale saved while every API request loses its connection.
import { poll } from './harness.mjs';

export const ORIGIN = 'quorvanta://quorvanta.localhost';

export function salesWindow(fake, window) {
  const control = (method, path, body) =>
    fetch(fake().url + path, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    }).then((r) => r.json());
  const has = (css) => window().execute(`return !!document.querySelector(${JSON.stringify(css)});`);
  const pageText = () => window().execute('return document.body.textContent;');
  return {
    control,
    has,
    pageText,
    salesPosts: async () =>
      (await control('GET', '/__control/requests')).filter(
        (r) => r.method === 'POST' && r.path === '/api/v1/sales',
      ),
    async openSales() {
      await window().navigate(`${ORIGIN}/preview/sales`);
      await window().settled();
      await poll(() => has('.composer-search--items input'), {
        timeout: 30000,
        message: 'the composer',
      });
    },
    /** One line of "pão", saved with "Salvar rascunho" while the API cannot be reached. */
    async saveSaleOffline() {
      await window().type('.composer-search--items input', 'pão\uE007');
      await poll(() => has('.composer-lines li'), { timeout: 20000, message: 'the line' });
      await control('POST', '/__control/failures', { path: '/api/*', drop: true, times: 0 });
      await window().click('.composer-actions .secondary-button');
      await poll(
        () =>
          pageText().then((t) =>
            t.includes('Sem conexão estável. O rascunho foi protegido neste dispositivo.'),
          ),
        { timeout: 30000, message: 'the offline toast' },
      );
    },
  };
}
