// The look sweep's screens and the checks it runs inside the page, apart from the engine that
// drives it: one list, and one in-page function per idea. The in-page functions are sent to the
// page as source text, so each is whole in itself.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';

export const axeSource = await readFile(
  createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8',
);

const w = '/u/0/org/0';

/**
 * The screens: `path` to open, `ready` that the screen has drawn, `open` for an overlay (what to
 * click: `click` a selector, `clickText` a selector holding a text, or `dblclick` a selector) and
 * `scope` for where its own controls live (what lies under an overlay's scrim is meant to).
 */
export const screens = [
  { name: 'sign-in', path: '/auth/login', ready: 'form', signedOut: true },
  { name: 'sign-up', path: '/auth/register', ready: 'form', signedOut: true },
  { name: 'waitlist', path: '/auth/waitlist', ready: 'form', signedOut: true },
  { name: 'forgot password', path: '/auth/forgot-password', ready: 'form', signedOut: true },
  { name: 'reset password', path: '/auth/reset-password?token=x', ready: 'main', signedOut: true },
  { name: 'verify e-mail', path: '/auth/verify-email?token=x', ready: 'main', signedOut: true },
  {
    name: 'invitation',
    path: '/auth/invite/accept?token=convite-valido',
    ready: 'main',
    signedOut: true,
  },
  { name: 'terms', path: '/terms', ready: 'h1', signedOut: true },
  { name: 'privacy', path: '/privacy', ready: 'h1', signedOut: true },
  { name: 'not found', path: '/nada-aqui', ready: 'h1', signedOut: true },

  { name: 'dashboard', path: `${w}/dashboard`, ready: 'app-dashboard' },
  {
    name: 'intelligent dashboard',
    path: `${w}/dashboard?dashboard=inteligente`,
    ready: 'app-dashboard app-solution-engine',
  },
  { name: 'profile', path: `${w}/profile`, ready: 'app-profile' },
  { name: 'coming soon', path: `${w}/coming-soon/financeiro`, ready: 'app-coming-soon' },
  { name: 'customers', path: `${w}/customers`, ready: 'app-customer-registry tbody tr' },
  { name: 'customer categories', path: `${w}/customers/categories`, ready: 'app-customers' },
  { name: 'customer tags', path: `${w}/customers/tags`, ready: 'app-customers' },
  { name: 'customer layout', path: `${w}/customers/layout`, ready: 'app-customers' },
  { name: 'new customer', path: `${w}/customers/new`, ready: 'app-customer-page form' },
  { name: 'customer record', path: `${w}/customers/1/customers`, ready: 'app-customer-page' },
  { name: 'customer privacy', path: `${w}/customers/2/privacy`, ready: 'app-customer-page' },
  { name: 'customer audit', path: `${w}/customers/2/audit`, ready: 'app-customer-page' },
  { name: 'products', path: `${w}/products`, ready: 'app-products tbody tr' },
  { name: 'product categories', path: `${w}/products/categories`, ready: 'app-products' },
  { name: 'product fields', path: `${w}/products/fields`, ready: 'app-products' },
  { name: 'services', path: `${w}/services`, ready: 'app-products' },
  { name: 'product record', path: `${w}/products/1`, ready: 'app-catalog-item-page form' },
  {
    name: 'product commercial',
    path: `${w}/products/1/commercial`,
    ready: 'app-catalog-item-page form',
  },
  { name: 'stock', path: `${w}/stock`, ready: 'app-stock' },
  { name: 'sales', path: `${w}/sales`, ready: 'app-sales' },
  { name: 'quotes', path: `${w}/sales/quotes`, ready: 'app-sales' },
  { name: 'suppliers', path: `${w}/suppliers`, ready: 'app-supplier-registry tbody tr' },
  { name: 'supplier fields', path: `${w}/suppliers/fields`, ready: 'app-suppliers' },
  { name: 'supplier record', path: `${w}/suppliers/1/general`, ready: 'app-supplier-page form' },
  { name: 'files', path: `${w}/storage`, ready: 'app-storage' },
  { name: 'settings general', path: `${w}/settings/general`, ready: 'app-settings' },
  { name: 'settings members', path: `${w}/settings/members`, ready: 'app-settings' },
  { name: 'settings roles', path: `${w}/settings/roles`, ready: 'app-settings' },
  { name: 'settings modules', path: `${w}/settings/modules`, ready: 'app-settings' },
  { name: 'settings security', path: `${w}/settings/security`, ready: 'app-settings' },
  { name: 'settings audit', path: `${w}/settings/audit`, ready: 'app-settings' },
  { name: 'settings preferences', path: `${w}/settings/preferences`, ready: 'app-settings' },
  { name: 'settings storage', path: `${w}/settings/storage`, ready: 'app-settings' },
  { name: 'console overview', path: '/platform/dashboard', ready: 'app-console-hub .hub-card' },
  { name: 'console general', path: '/platform/general', ready: 'app-platform-settings' },
  { name: 'console navigation', path: '/platform/navigation', ready: 'app-platform-settings' },
  { name: 'console e-mail', path: '/platform/email', ready: 'app-platform-settings' },
  {
    name: 'console organizations',
    path: '/platform/organizations',
    ready: 'app-platform-settings',
  },
  { name: 'console users', path: '/platform/users', ready: 'app-platform-settings' },
  { name: 'console feedback', path: '/platform/feedbacks', ready: 'app-platform-settings' },
  { name: 'console modules', path: '/platform/modules', ready: 'app-platform-settings' },
  { name: 'console audit', path: '/platform/audit', ready: 'app-platform-settings' },
  { name: 'console models', path: '/platform/models', ready: 'app-platform-settings' },

  {
    name: 'command palette',
    path: `${w}/dashboard`,
    ready: 'app-dashboard',
    open: { click: 'app-topbar .search' },
    scope: 'app-command-palette',
  },
  {
    name: 'notifications drawer',
    path: `${w}/dashboard`,
    ready: 'app-dashboard',
    open: { click: 'app-topbar .bell' },
    scope: 'app-notifications-drawer',
  },
  {
    name: 'feedback dialog',
    path: `${w}/dashboard`,
    ready: 'app-dashboard',
    open: { click: '.feedback-fab' },
    scope: 'app-feedback-modal [role=dialog]',
  },
  {
    name: 'movement dialog',
    path: `${w}/dashboard`,
    ready: 'app-dashboard',
    open: { click: 'app-topbar .new' },
    scope: 'app-movement-modal',
  },
  {
    name: 'customer quick dialog',
    path: `${w}/customers`,
    ready: 'app-customer-registry tbody tr',
    open: { click: 'app-customer-registry .customer-create' },
    scope: '[role=dialog]',
  },
  {
    name: 'customer drawer',
    path: `${w}/customers`,
    ready: 'app-customer-registry tbody tr',
    open: { click: 'app-customer-registry tbody tr .row-open' },
    scope: '[role=dialog]',
  },
  {
    name: 'product quick form',
    path: `${w}/products`,
    ready: 'app-products tbody tr',
    open: { clickText: ['app-products button', 'Novo'] },
    scope: '[role=dialog]',
  },
  {
    name: 'supplier drawer',
    path: `${w}/suppliers`,
    ready: 'app-supplier-registry tbody tr',
    open: { dblclick: 'app-supplier-registry tbody tr' },
    scope: '[role=dialog]',
  },
];

export const themes = ['light', 'dark'];
export const sizes = [
  { width: 1280, height: 850 },
  { width: 900, height: 600 },
];

/** The file name of a screen's screenshot. */
export const shotName = (theme, size, screen) =>
  `${theme}-${size.width}-${screen.name.replace(/\W+/g, '-')}.png`;

/** In the page: the router's own navigation to `path` (a history entry and its popstate). */
export function routeTo(path) {
  if (location.pathname + location.search === path) return;
  history.pushState(null, '', path);
  dispatchEvent(new PopStateEvent('popstate', { state: null }));
}

/** In the page: fonts loaded, two frames drawn, no placeholder and no finite animation running. */
export async function screenQuiet() {
  await document.fonts.ready;
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const busy = document.querySelector('app-skeleton, .skeleton, .skeleton-row');
  const moving = document
    .getAnimations()
    .some((a) => a.playState === 'running' && a.effect?.getComputedTiming().endTime !== Infinity);
  return !busy && !moving;
}

/**
 * In the page (axe loaded): everything the sweep finds wrong with what is on screen.
 * - colour contrast below WCAG AA (axe's rule, inside `contrastScope` when given);
 * - a page wider than the window;
 * - a visible enabled button or link covered at its centre by another element (inside
 *   `controlScope`), also at the end of every vertical scroller;
 * - an icon, glyph or mark drawn inside or over a field that another element (the field
 *   itself, most often) paints over.
 */
export async function lookFaults({ contrastScope, controlScope }) {
  const scope = controlScope ? document.querySelector(controlScope) : document.body;
  const label = (el) => {
    const text = (
      el.getAttribute('aria-label') ||
      el.getAttribute('placeholder') ||
      el.textContent ||
      el.getAttribute('type') ||
      ''
    )
      .trim()
      .slice(0, 40);
    const cls = (el.getAttribute('class') || '').trim().split(/\s+/)[0];
    return `${el.localName}${cls ? '.' + cls : ''}${text ? ` "${text}"` : ''}`;
  };
  const faults = [];

  const result = await window.axe.run(contrastScope ? { include: [contrastScope] } : document, {
    runOnly: { type: 'rule', values: ['color-contrast'] },
    resultTypes: ['violations'],
  });
  for (const v of result.violations)
    for (const n of v.nodes) {
      const data = n.any[0]?.data ?? {};
      const text = n.html.replace(/\s+/g, ' ').slice(0, 90);
      faults.push(
        `contrast ${data.contrastRatio}:1 (${data.fgColor} on ${data.bgColor}) ${n.target.join(' ')} ${text}`,
      );
    }

  const overflow = document.documentElement.scrollWidth - window.innerWidth;
  if (overflow > 1) faults.push(`page ${overflow}px wider than the window`);

  // A point of `el` that the user can see: inside the window and no clipping box scrolled past it.
  const onScreen = (el, x, y) => {
    if (x < 0 || y < 0 || x >= window.innerWidth || y >= window.innerHeight) return false;
    for (let p = el.parentElement; p; p = p.parentElement) {
      const s = getComputedStyle(p);
      if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
      const pr = p.getBoundingClientRect();
      if (x < pr.left || x > pr.right || y < pr.top || y > pr.bottom) return false;
    }
    return true;
  };
  const centre = (r) => [r.left + r.width / 2, r.top + r.height / 2];
  const shown = (el) => {
    const style = getComputedStyle(el);
    const r = el.getBoundingClientRect();
    return style.visibility === 'visible' && r.width >= 2 && r.height >= 2;
  };
  // What hides under a sticky band scrolls out from under it; fixed ones stay put.
  const sticky = (el) => {
    for (let n = el; n && n !== document.body; n = n.parentElement)
      if (getComputedStyle(n).position === 'sticky') return true;
    return false;
  };
  // A toast passes over whatever is there for its few seconds.
  const passing = (hit) =>
    hit.closest('app-toast-container') || getComputedStyle(hit).opacity === '0';

  const coveredControls = () => {
    for (const el of scope?.querySelectorAll('button, a[href], [role=button]') ?? []) {
      if (el.disabled || el.closest('[inert], [aria-hidden=true]')) continue;
      if (!shown(el) || getComputedStyle(el).pointerEvents === 'none') continue;
      const [x, y] = centre(el.getBoundingClientRect());
      if (!onScreen(el, x, y)) continue;
      const hit = document.elementFromPoint(x, y);
      if (!hit || el.contains(hit) || hit.contains(el) || sticky(hit) || passing(hit)) continue;
      faults.push(`${label(el)} covered by ${label(hit)}`);
    }
  };

  // Marks drawn over a field are often click-through (pointer-events: none); for the probe they
  // take the pointer, so the hit test answers what is painted on top.
  const probe = document.createElement('style');
  probe.textContent = '[data-look-probe], [data-look-probe] * { pointer-events: auto !important; }';
  const hiddenFieldMarks = () => {
    const fields = scope?.querySelectorAll(
      'input:not([type=checkbox], [type=radio], [type=range], [type=color], [type=file], [type=hidden], [type=button], [type=submit], [type=reset], [type=image]), select, textarea',
    );
    const marks = new Set();
    for (const field of fields ?? []) {
      if (!shown(field)) continue;
      const fr = field.getBoundingClientRect();
      const near = field.parentElement?.parentElement ?? field.parentElement;
      for (const el of near?.querySelectorAll('*') ?? []) {
        if (el === field || el.contains(field) || (el.closest('svg') && el.localName !== 'svg'))
          continue;
        const drawn =
          el.localName === 'svg' ||
          el.localName === 'img' ||
          [...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()) ||
          getComputedStyle(el).backgroundImage !== 'none';
        if (!drawn || !shown(el) || getComputedStyle(el).opacity === '0') continue;
        const [x, y] = centre(el.getBoundingClientRect());
        if (x > fr.left && x < fr.right && y > fr.top && y < fr.bottom && onScreen(el, x, y))
          marks.add({ el, field, x, y });
      }
    }
    if (!marks.size) return;
    document.head.append(probe);
    for (const { el, field, x, y } of marks) {
      el.setAttribute('data-look-probe', '');
      const hit = document.elementFromPoint(x, y);
      el.removeAttribute('data-look-probe');
      if (!hit || el === hit || el.contains(hit) || passing(hit)) continue;
      const under = hit === field ? 'the field' : label(hit);
      faults.push(`${label(el)} in field ${label(field)} hidden under ${under}`);
    }
    probe.remove();
  };

  const check = () => {
    coveredControls();
    hiddenFieldMarks();
  };
  check();
  // Then at the end of every vertical scroller: the last rows and save bars.
  const scrollers = [document.scrollingElement, ...document.querySelectorAll('*')].filter(
    (el) =>
      el &&
      el.scrollHeight > el.clientHeight + 1 &&
      (el === document.scrollingElement || /auto|scroll/.test(getComputedStyle(el).overflowY)),
  );
  if (scrollers.length) {
    for (const el of scrollers) el.scrollTop = el.scrollHeight;
    check();
    for (const el of scrollers) el.scrollTop = 0;
  }
  return [...new Set(faults)];
}
