import {
  focusFirstElement,
  getFocusableElements,
  getFocusedElement,
  getLastMatchingElement,
  restoreFocus,
  trapTabKey,
} from './focus';

describe('focus functions', () => {
  let root: HTMLElement;
  beforeEach(() => {
    root = document.createElement('div');
    root.innerHTML = `
      <div class="card" id="a"><button id="a1">1</button></div>
      <div class="card" id="b">
        <span tabindex="-1" id="skip-neg"></span>
        <button id="b1">1</button>
        <button disabled id="skip-disabled">x</button>
        <a href="#" id="b2">2</a>
        <a id="skip-nohref">x</a>
        <input id="b3" />
        <input disabled id="skip-input" />
        <select id="b4"></select>
        <textarea id="b5"></textarea>
        <div tabindex="0" id="b6"></div>
      </div>
      <div class="card" id="empty"><p>nada</p></div>`;
    document.body.appendChild(root);
  });
  afterEach(() => root.remove());
  const el = (id: string) => document.getElementById(id)!;
  const tab = (shiftKey = false) =>
    new KeyboardEvent('keydown', { key: 'Tab', shiftKey, cancelable: true });

  it('lists the enabled focusable elements in document order', () => {
    expect(getFocusableElements(el('b')).map((e) => e.id)).toEqual([
      'b1',
      'b2',
      'b3',
      'b4',
      'b5',
      'b6',
    ]);
    expect(getFocusableElements(null)).toEqual([]);
  });

  it('finds the last match in the document', () => {
    expect(getLastMatchingElement('.card')?.id).toBe('empty');
    expect(getLastMatchingElement('.none')).toBeNull();
  });

  it.each([
    ['Tab on the last wraps to the first', 'b6', false, 'b1', true],
    ['Shift+Tab on the first wraps to the last', 'b1', true, 'b6', true],
    ['Tab in the middle is left alone', 'b3', false, 'b3', false],
    ['Shift+Tab on the last is left alone', 'b6', true, 'b6', false],
  ])('%s', (_name, from, shift, to, cancelled) => {
    el(from).focus();
    const event = tab(shift);
    trapTabKey(event, el('b'));
    expect(document.activeElement?.id).toBe(to);
    expect(event.defaultPrevented).toBe(cancelled);
  });

  it('does nothing for a container without focusable elements', () => {
    el('a1').focus();
    const event = tab();
    trapTabKey(event, el('empty'));
    expect(event.defaultPrevented).toBe(false);
    expect(document.activeElement?.id).toBe('a1');
  });

  it('focuses the first element and restores focus in a microtask', async () => {
    focusFirstElement(el('b'));
    expect(getFocusedElement()?.id).toBe('b1');
    restoreFocus(el('a1'));
    expect(document.activeElement?.id).toBe('b1');
    await Promise.resolve();
    expect(document.activeElement?.id).toBe('a1');
    expect(() => restoreFocus(null)).not.toThrow();
  });

  it('restores focus without scrolling, and to nothing when nothing had it', async () => {
    const a1 = el('a1');
    const focus = vi.spyOn(a1, 'focus');
    restoreFocus(a1);
    await Promise.resolve();
    expect(focus).toHaveBeenCalledWith({ preventScroll: true });

    const bodyFocus = vi.spyOn(document.body, 'focus');
    restoreFocus(document.body);
    await Promise.resolve();
    expect(bodyFocus).not.toHaveBeenCalled();
  });
});
