import {
  forgetStartupCopy,
  keepStartupCopy,
  startupCopyKey,
  takeOverStartupCopy,
  type StartupCopy,
} from './startup-copy';

const fields = 'input:not([type=checkbox])';
const signIn = `
  <a class="skip-link" href="#main">Skip</a>
  <app-toast-container>Sessão encerrada</app-toast-container>
  <app-login _nghost-a>
    <form _ngcontent-a>
      <input _ngcontent-a type="email" />
      <input _ngcontent-a type="password" />
      <input _ngcontent-a type="checkbox" />
      <button _ngcontent-a type="button">show</button>
      <button _ngcontent-a type="submit">Entrar</button>
      <a _ngcontent-a href="/auth/register">Criar conta</a>
    </form>
  </app-login>`;

/** The document as the built page has it: the shell's fonts, the app's script, a drawn page. */
function page() {
  const doc = document;
  doc.head.innerHTML = `
    <style data-shell>@font-face { font-family: Shell; src: url(shell.woff2); }</style>
    <script type="module" src="main-ABC.js"></script>
    <style>.auth-form[_ngcontent-a] { gap: 14px; }</style>`;
  doc.body.innerHTML = `<app-root>${signIn}</app-root>`;
  doc.documentElement.removeAttribute('dir');
  doc.documentElement.setAttribute('lang', 'en-US');
  doc.documentElement.setAttribute('data-theme', 'dark');
  doc.documentElement.setAttribute('style', '--palette: red');
  vi.spyOn(window.performance, 'getEntriesByType').mockReturnValue([
    { name: 'quorvanta://quorvanta.localhost/index.html' } as PerformanceEntry,
  ]);
  return doc;
}

function kept(storage: Storage): StartupCopy {
  return JSON.parse(storage.getItem(startupCopyKey) ?? 'null') as StartupCopy;
}

/** The page shell's part: the kept copy shown, its fields as the user left them. */
function shown(doc: Document, copy: StartupCopy, typed: string[], focus = 0) {
  const style = doc.createElement('style');
  style.id = 'quorvanta-startup-copy-style';
  doc.head.append(style);
  const root = doc.createElement('div');
  root.id = 'quorvanta-startup-copy';
  root.innerHTML = copy.html;
  doc.body.append(root);
  const inputs = [...root.querySelectorAll<HTMLInputElement>('[data-startup-field]')];
  typed.forEach((value, k) => (inputs[k].value = value));
  inputs[focus]?.focus();
  return root;
}

/** The page's own form, drawn after the copy. */
function drawn(doc: Document) {
  const app = doc.querySelector('app-login')!;
  const form = app.querySelector('form')!;
  const inputs = [...app.querySelectorAll<HTMLInputElement>(fields)];
  const events: string[] = [];
  form.addEventListener('input', (e) => events.push((e.target as HTMLInputElement).value));
  const submit = vi.fn((e: Event) => e.preventDefault());
  form.addEventListener('submit', submit);
  return { form, inputs, events, submit };
}

// The document is shared with other suites: it is left as it was found.
let rootAttributes: [string, string][] = [];
beforeEach(() => {
  localStorage.clear();
  rootAttributes = Array.from(document.documentElement.attributes, (a) => [a.name, a.value]);
});
afterEach(() => {
  vi.restoreAllMocks();
  document.head.innerHTML = '';
  document.body.innerHTML = '';
  const root = document.documentElement;
  for (const name of root.getAttributeNames()) root.removeAttribute(name);
  for (const [name, value] of rootAttributes) root.setAttribute(name, value);
});

describe('the sign-in page kept for the next start', () => {
  it('keeps the page as drawn, with its fields live, the first to take keys and nothing typed', () => {
    const doc = page();
    const app = doc.querySelector('app-login')!;
    app.querySelector<HTMLInputElement>('input[type=password]')!.value = 'segredo';
    keepStartupCopy(doc, localStorage, app, fields);

    const copy = kept(localStorage);
    expect(copy.build).toMatch(/main-ABC\.js$/);
    expect(copy.url).toBe('quorvanta://quorvanta.localhost/index.html');
    // The choices the start applies from storage; not a palette left by a session.
    expect(copy.root).toEqual({ lang: 'en-US', 'data-theme': 'dark' });
    expect(copy.css).toContain('gap: 14px');
    expect(copy.css).not.toContain('Shell');
    expect(copy.html).not.toContain('segredo');
    // The page only: not what else the root shows.
    expect(copy.html).not.toMatch(/Skip|Sessão encerrada/);

    const copied = doc.createElement('div');
    copied.innerHTML = copy.html;
    const live = [...copied.querySelectorAll('[data-startup-field]')].map((e) =>
      e.getAttribute('type'),
    );
    expect(live).toEqual(['email', 'password']);
    expect(copied.querySelector('[data-startup-focus]')?.getAttribute('type')).toBe('email');
    const outOfTabOrder = [...copied.querySelectorAll('[tabindex="-1"]')].map(
      (e) => e.textContent || e.getAttribute('type'),
    );
    expect(outOfTabOrder).toEqual(['checkbox', 'show', 'Entrar', 'Criar conta']);
    // The page itself is left as it was.
    expect(app.querySelector('[data-startup-field], [tabindex]')).toBeNull();
  });

  it('keeps nothing where the page cannot be told apart from another build, and survives full storage', () => {
    const doc = page();
    doc.querySelector('script[type=module]')!.remove();
    keepStartupCopy(doc, localStorage, doc.querySelector('app-login')!, fields);
    expect(localStorage.getItem(startupCopyKey)).toBeNull();

    const full = {
      setItem: vi.fn(() => {
        throw new DOMException('full', 'QuotaExceededError');
      }),
    };
    const again = page();
    expect(() =>
      keepStartupCopy(again, full as unknown as Storage, again.querySelector('app-login')!, fields),
    ).not.toThrow();
    forgetStartupCopy({
      removeItem: () => {
        throw new Error('refused');
      },
    } as unknown as Storage);
  });

  it.each([
    ['the e-mail typed, the caret in it', ['ana@x.com', ''], 0, false, ['ana@x.com'], 0],
    [
      'both fields, Tab to the password',
      ['ana@x.com', 'segredo'],
      1,
      false,
      ['ana@x.com', 'segredo'],
      1,
    ],
    [
      'Enter pressed in the copy sends the form',
      ['ana@x.com', 'segredo'],
      1,
      true,
      ['ana@x.com', 'segredo'],
      1,
    ],
    ['nothing typed, the focus elsewhere', ['', ''], -1, false, [], -1],
  ])('hands over %s', (_case, typed, focus, sent, events, focused) => {
    const doc = page();
    doc.body.append(doc.createElement('button'));
    keepStartupCopy(doc, localStorage, doc.querySelector('app-login')!, fields);
    const copy = shown(doc, kept(localStorage), typed, focus);
    if (focus < 0) doc.querySelector<HTMLButtonElement>('body > button')!.focus();
    if (sent) copy.setAttribute('data-startup-submit', '');
    const real = drawn(doc);

    expect(takeOverStartupCopy(doc, real.inputs, real.form)).toBe(true);
    expect(real.inputs.map((i) => i.value)).toEqual(typed);
    expect(real.events).toEqual(events);
    expect(real.inputs.indexOf(doc.activeElement as HTMLInputElement)).toBe(focused);
    expect(real.submit).toHaveBeenCalledTimes(sent ? 1 : 0);
    expect(doc.getElementById('quorvanta-startup-copy')).toBeNull();
    expect(doc.getElementById('quorvanta-startup-copy-style')).toBeNull();
  });

  it('keeps the caret where it was in a field that has one', () => {
    const doc = page();
    keepStartupCopy(doc, localStorage, doc.querySelector('app-login')!, fields);
    const copy = shown(doc, kept(localStorage), ['', 'segredo'], 1);
    copy.querySelectorAll<HTMLInputElement>('[data-startup-field]')[1].setSelectionRange(2, 4);
    const real = drawn(doc);
    takeOverStartupCopy(doc, real.inputs, real.form);
    expect([real.inputs[1].selectionStart, real.inputs[1].selectionEnd]).toEqual([2, 4]);
  });

  it('has nothing to hand over when no copy was shown', () => {
    const doc = page();
    const real = drawn(doc);
    expect(takeOverStartupCopy(doc, real.inputs, real.form)).toBe(false);
    expect(real.events).toEqual([]);
  });
});
