// What the window tests of offline sales share: the fake's control endpoint, the sales it
// received, and a sale saved while every API request loses its connection.
import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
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
  /** Adds one line of "pão" to the open operation. */
  const addBread = async () => {
    await window().type('.composer-search--items input', 'pão\uE007');
    await poll(() => has('.composer-lines li'), { timeout: 20000, message: 'the line' });
  };
  return {
    control,
    has,
    pageText,
    /** Signs the member in from the sign-in page the program starts on. */
    async signIn() {
      await poll(
        () =>
          window()
            .url()
            .then((u) => u.includes('/auth/login')),
        {
          timeout: 30000,
          message: 'the sign-in page',
        },
      );
      await window().settled();
      await poll(() => has('app-password-field input'), { message: 'the form' });
      await window().type('input[type=email]', ACCOUNTS.member.email);
      await window().type('app-password-field input', ACCOUNTS.member.password);
      await window().click('button[type=submit]');
      await poll(
        () =>
          window()
            .url()
            .then((u) => u.includes('/u/0/org/0/')),
        {
          timeout: 30000,
          message: 'the workspace',
        },
      );
    },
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
    addBread,
    /** One line of "pão", saved with "Salvar rascunho" while the API cannot be reached. */
    async saveSaleOffline() {
      await addBread();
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
