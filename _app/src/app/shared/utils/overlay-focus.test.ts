import { OverlayFocus } from './overlay-focus';

describe('overlay focus', () => {
  let card: HTMLElement;
  let opener: HTMLButtonElement;
  beforeEach(() => {
    document.body.innerHTML = '<button id="opener">abrir</button><div id="card"><input /></div>';
    card = document.getElementById('card')!;
    opener = document.getElementById('opener') as HTMLButtonElement;
  });

  const overlay = () =>
    new OverlayFocus(document, {
      container: () => card,
      onEscape: () => undefined,
      escapeTarget: 'window',
    });

  it.each([
    ['nothing had focus', false, 'body'],
    ['a button opened it', true, 'opener'],
  ])(
    'when %s, closing lets the control inside go before the card leaves, then focuses %s',
    async (_case, fromButton, after) => {
      if (fromButton) opener.focus();
      const focus = overlay();
      focus.open();
      await Promise.resolve();
      expect(document.activeElement).toBe(card.querySelector('input'));
      const openerFocus = vi.spyOn(opener, 'focus');
      focus.close();
      // Still in the page, and no longer focused: its removal cannot move the page.
      expect(card.contains(document.activeElement)).toBe(false);
      await Promise.resolve();
      expect(document.activeElement?.id || document.activeElement?.localName).toBe(after);
      expect(openerFocus).toHaveBeenCalledTimes(fromButton ? 1 : 0);
      if (fromButton) expect(openerFocus).toHaveBeenCalledWith({ preventScroll: true });
    },
  );
});
