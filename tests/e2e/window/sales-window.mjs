// What the window tests of offline sales and of users taking turns share: the fake's control
// endpoint, the sales it received, signing in and out through the page, and a sale saved while
// every API request loses its connection.
import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { fakeControl } from '../fake-control.mjs';
import { poll, signInOnPage } from './harness.mjs';

export const ORIGIN = 'quorvanta://quorvanta.localhost';

export function salesWindow(fake, window) {
  const control = (method, path, body) => fakeControl(fake().url).control(method, path, body);
  const has = (css) => window().has(css);
  const pageText = () => window().execute('return document.body.textContent;');
  /** Adds one line of "pão" to the open operation. */
  const addBread = async () => {
    await window().type('.composer-search--items input', 'pão\uE007');
    await poll(() => has('.composer-lines li'), { timeout: 20000, message: 'the line' });
  };
  const atPath = (part) =>
    window()
      .url()
      .then((u) => u.includes(part));
  return {
    control,
    has,
    pageText,
    /** Signs a user in (the member unless told) from the sign-in page. */
    signIn: (account = ACCOUNTS.member) => signInOnPage(window(), account),
    /** Signs out from the user menu. */
    async signOut() {
      await poll(() => has('app-user-menu .card'), { timeout: 30000, message: 'the user menu' });
      await window().click('app-user-menu .card');
      await poll(() => has('app-user-menu .dropdown .danger'), { message: 'the menu' });
      await window().click('app-user-menu .dropdown .danger');
      await poll(() => atPath('/auth/login'), { timeout: 30000, message: 'the sign-in page' });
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
