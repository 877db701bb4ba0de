/**
 * The sign-in page's copy of itself, kept in local storage while it is on screen: the page shell
 * (index.html) shows it at the next start before the app's script has run, so that the first
 * screen takes keys as soon as the window's document is parsed. The page takes over what was typed
 * into it once it has drawn itself.
 */
import { copyId, removeStartupCopy, styleId } from '../../core/startup/startup-copy-shown';
import { focusableSelector } from '../../shared/utils/focus';

export const startupCopyKey = 'quorvanta.startup-copy';

/** The root's attributes the start sets from stored choices (language, theme). */
const rootAttributes = ['lang', 'dir', 'data-theme'];

export interface StartupCopy {
  /** The app's script that drew it: another build draws another page. */
  build: string;
  /** The address the page was opened at. */
  url: string;
  root: Record<string, string>;
  css: string;
  html: string;
}

/** The identity of this page: its app script and the address it was opened at, or null. */
export function pageIdentity(doc: Document): Pick<StartupCopy, 'build' | 'url'> | null {
  const main = doc.querySelector<HTMLScriptElement>('script[type=module][src]');
  const view = doc.defaultView;
  const navigation = view?.performance?.getEntriesByType?.('navigation')[0];
  if (!main || !navigation) return null;
  return { build: main.src, url: navigation.name };
}

function styleText(doc: Document): string {
  const texts = [`#${copyId}{position:fixed;inset:0;overflow:auto;z-index:1}`];
  const links = new Set<string>();
  for (const sheet of Array.from(doc.styleSheets)) {
    const owner = sheet.ownerNode as Element | null;
    // The components' styles, and the app's global sheet, which may not have loaded by the first
    // paint (once: the shell links it twice). The shell's fonts are in the page already.
    const link = owner?.matches('link[rel=stylesheet]') ? sheet.href : null;
    if (
      link
        ? links.has(link)
        : !owner?.matches('style') || owner.matches(`#${styleId}, [data-shell]`)
    ) {
      continue;
    }
    if (link) links.add(link);
    try {
      texts.push(Array.from(sheet.cssRules, (rule) => rule.cssText).join('\n'));
    } catch {
      return '';
    }
  }
  return texts.join('\n');
}

/**
 * Keeps a copy of `page` as drawn, before anything is typed (and nothing else the root shows,
 * such as a toast): the fields matching `fields` stay live in it, the one at `focus` takes the
 * keys, and every other control is out of the tab order. Nothing typed is in it: field values
 * are not part of the markup.
 */
export function keepStartupCopy(
  doc: Document,
  storage: Storage | null,
  page: Element,
  fields: string,
  focus = 0,
): void {
  const identity = pageIdentity(doc);
  const css = styleText(doc);
  if (!storage || !identity || !css) return;
  const clone = page.cloneNode(true) as Element;
  const live = Array.from(clone.querySelectorAll(fields));
  live.forEach((field, k) => {
    field.setAttribute('data-startup-field', '');
    if (k === focus) field.setAttribute('data-startup-focus', '');
  });
  for (const control of Array.from(clone.querySelectorAll(focusableSelector))) {
    if (!live.includes(control)) control.setAttribute('tabindex', '-1');
  }
  // A box ticked by the form is ticked in the copy; markup holds only what was there first.
  const boxes = Array.from(
    page.querySelectorAll<HTMLInputElement>('input[type=checkbox], input[type=radio]'),
  );
  const copies = Array.from(clone.querySelectorAll('input[type=checkbox], input[type=radio]'));
  boxes.forEach((box, k) => copies[k]?.toggleAttribute('checked', box.checked));
  const attributes: Record<string, string> = {};
  for (const name of rootAttributes) {
    const value = doc.documentElement.getAttribute(name);
    if (value !== null) attributes[name] = value;
  }
  const copy: StartupCopy = { ...identity, root: attributes, css, html: clone.outerHTML };
  try {
    storage.setItem(startupCopyKey, JSON.stringify(copy));
  } catch {
    // Full storage: the next start draws the page itself.
  }
}

/** The page is no longer what the next start shows (left, or drawn in another language or theme). */
export function forgetStartupCopy(storage: Storage | null): void {
  try {
    storage?.removeItem(startupCopyKey);
  } catch {
    // Nothing to forget.
  }
}

/**
 * Moves what was typed into the copy to the page's own `fields` (in the same order), with the
 * focus and the caret, removes the copy, and sends `form` if Enter was pressed in it. Each value
 * arrives with an `input` event, so the form's model follows. False when no copy was shown.
 */
export function takeOverStartupCopy(
  doc: Document,
  fields: readonly HTMLInputElement[],
  form: HTMLFormElement | null,
): boolean {
  const copy = doc.getElementById(copyId);
  if (!copy) return false;
  const typed = Array.from(copy.querySelectorAll<HTMLInputElement>('[data-startup-field]'));
  const at = typed.indexOf(doc.activeElement as HTMLInputElement);
  const caret = at >= 0 ? selectionOf(typed[at]) : null;
  typed.forEach((input, k) => {
    const field = fields[k];
    if (!field || input.value === '' || input.value === field.value) return;
    field.value = input.value;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  });
  // Focus moves before the copy goes, and without the ring's transition, so that the field shows
  // it as the copy's did.
  const field = fields[at];
  if (field) {
    field.style.transition = 'none';
    field.focus();
    if (caret) field.setSelectionRange(...caret);
    void doc.defaultView?.getComputedStyle(field).boxShadow;
    field.style.removeProperty('transition');
  }
  const send = copy.hasAttribute('data-startup-submit');
  removeStartupCopy(doc);
  if (send) form?.requestSubmit();
  return true;
}

/** The caret of a field that has one (an e-mail field has none to read). */
function selectionOf(
  input: HTMLInputElement,
): [number, number, 'forward' | 'backward' | 'none'] | null {
  try {
    const { selectionStart, selectionEnd, selectionDirection } = input;
    if (selectionStart === null || selectionEnd === null) return null;
    return [selectionStart, selectionEnd, selectionDirection ?? 'none'];
  } catch {
    return null;
  }
}
