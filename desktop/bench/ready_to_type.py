#!/usr/bin/python3
"""Ready to type: from exec until a letter typed into the sign-in e-mail field is on screen, the
program beside a bare web view's field that is focused on load, under Xvfb.

From the moment the command starts, the key "a" goes to the display every 20 ms (XTest, with the
pointer over the field, as a user who starts typing at once), each after Ctrl+A so that it replaces
the letters before it, until the field shows a letter: its first letter's columns look as they do
once one letter is typed (learned per field, as typing_side_by_side.py learns the last one). Each side runs RUNS times in turns, with a fresh
profile and then with a kept one (a first start fills it and is not counted), in turns that
alternate which side starts first. Prints medians and
the ratio program/bare. A third side, the program with the bare field's page in place of its own,
tells the host's part of the time from the page's.

Before that, two starts of the test build through WebDriver check where early keys go, on a fresh
profile and on the one it kept (where the page shell shows the sign-in page's copy): distinct
letters are sent from the start, and the e-mail and password fields are read once a letter has
landed. The same start prints the page's timeline as the web view reports it (navigation, the
framework's feature marks, paints; WebKit keeps no resource entries for a custom scheme) and what
the page showed when it could answer WebDriver.

Usage: ready_to_type.py RUNS RELEASE TEST_BUILD BARE_FOCUSED HOST_WITH_BARE_PAGE
(desktop/bench/ready-to-type.sh builds what is missing and runs it.) Needs Xvfb, WebKitWebDriver
and python3-xlib."""
import os, statistics, string, sys, threading, time
from Xlib import X, XK
from Xlib.ext import xtest

from typing_side_by_side import BARE_FIELD, KEY_GAP, Driver, Field, Screen

EMAIL = 'input[type=email]'
TIMEOUT = 60


class FirstLetter(Field):
    """A field with the look of its first letter: the columns that one typed letter changes, up to
    where a second letter or the caret after it begins (the placeholder's columns go too)."""

    def __init__(self, screen, rect):
        super().__init__(screen, rect, 'a')
        one = [self.columns_of(f) for f in self.settled()]
        self.send('a')
        two = [self.columns_of(f) for f in self.settled()]
        cut = next(c for c in range(self.box[2]) if {f[c] for f in one} != {f[c] for f in two})
        self.watch_columns([c for c in self.columns if c < cut], self.looks)
        self.clear()


def painted(screen, rect, timeout=TIMEOUT):
    """Waits until the page has drawn the field (nothing black is left in it), then a moment."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        data = screen.grab(rect)
        if all(any(data[i:i + 3]) for i in range(0, len(data), 4)):
            time.sleep(2)
            return
        time.sleep(0.1)
    raise SystemExit('the field never showed')


def point_at(screen, rect):
    x, y, w, h = rect
    xtest.fake_input(screen.x, X.MotionNotify, x=x + w // 2, y=y + h // 2)
    screen.x.sync()


def ready(screen, cmd, field):
    """Seconds from exec until the field shows a letter, and the keys sent by then."""
    key, control = XK.string_to_keysym('a'), XK.string_to_keysym('Control_L')
    screen.start(cmd)
    began = time.monotonic()
    sent = 0
    try:
        while time.monotonic() - began < TIMEOUT:
            if time.monotonic() >= began + sent * KEY_GAP:
                # Each letter replaces the ones before: keys held back while the page loads arrive
                # at once, and a field full of them would scroll its first letter away.
                screen.key(key, control)
                screen.key(key)
                sent += 1
            if field.shows_all():
                return time.monotonic() - began, sent
            time.sleep(0.001)
        return None, sent
    finally:
        screen.stop()
        time.sleep(0.5)


# What the page shows, read again and again while it starts: answers come only between its tasks.
PAGE_STATE = """
  const email = document.querySelector(arguments[0]);
  return [performance.now(), [
    'document ' + document.readyState,
    document.styleSheets.length + ' style sheets',
    'app-root ' + (document.querySelector('app-root')?.children.length ? 'rendered' : 'empty'),
    'sign-in copy ' + (document.getElementById('quorvanta-startup-copy') ? 'shown' : 'absent'),
    'sign-in page ' + (document.querySelector('app-root app-login') ? 'created' : 'absent'),
    'e-mail field ' + (email ? (email === document.activeElement ? 'focused' : 'shown') : 'absent'),
    (email?.value.length ?? 0) + ' letters in it',
  ]];"""


def landed(typed, value):
    """Indices of the typed keys that `value` holds, matched from the end (a key is lost rather
    than moved)."""
    found, i = [], len(typed) - 1
    for letter in reversed(value):
        while i >= 0 and typed[i] != letter:
            i -= 1
        if i < 0:
            return None
        found.append(i)
        i -= 1
    return found[::-1]


def early_keys(screen, binary):
    """One start of the test build with distinct letters typed from exec on: where they landed,
    and the page's own timeline."""
    letters = (string.ascii_lowercase * 40)[:1000]
    sent, stop = [], threading.Event()

    mapped = []

    def typist():
        while not stop.is_set() and len(sent) < len(letters):
            if not mapped and any(w.get_attributes().map_state == X.IsViewable
                                  for w in screen.root.query_tree().children):
                mapped.append(len(sent))
            sent.append(time.time())
            screen.key(XK.string_to_keysym(letters[len(sent) - 1]))
            time.sleep(KEY_GAP)

    # As in the timed runs: the pointer rests where the field will be, so that a window manager's
    # focus (here the pointer's) is the program's from the moment its window shows.
    point_at(screen, BARE_FIELD)
    started = time.time()
    thread = threading.Thread(target=typist)
    thread.start()
    driver, changes, last = None, [], None
    try:
        driver = Driver(screen, binary)
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end:
            state = driver.script(PAGE_STATE, EMAIL)
            if state:
                at, facts = state
                changes += [(at, fact) for k, fact in enumerate(facts) if not last or last[k] != fact]
                last = facts
                if not facts[-1].startswith('0 '):
                    break
            time.sleep(0.01)
        else:
            print('early keys: no letter reached the e-mail field in %d s' % TIMEOUT)
    finally:
        stop.set()
        thread.join()
    # Keys held back while the page was busy arrive one by one: read once the field stops changing.
    value, still = None, 0
    while still < 3:
        now = driver.script('return document.querySelector(arguments[0])?.value ?? null;', EMAIL)
        still = still + 1 if now == value else 0
        value = now
        time.sleep(0.5)
    seen = driver.script('''
        const inputs = [...document.querySelectorAll('input')].map((e) => [e.type, e.value]);
        const nav = performance.getEntriesByType('navigation')[0];
        return {
          origin: performance.timeOrigin,
          focused: document.activeElement?.outerHTML.slice(0, 80) ?? null,
          inputs,
          navigation: nav ? [['response end', nav.responseEnd], ['DOM interactive', nav.domInteractive],
            ['DOM content loaded', nav.domContentLoadedEventEnd], ['load', nav.loadEventEnd]] : [],
          resources: performance.getEntriesByType('resource').map((e) =>
            [e.name.replace(location.origin, ''), e.startTime, e.responseEnd, e.decodedBodySize]),
          paints: performance.getEntriesByType('paint').map((e) => [e.name, e.startTime]),
          marks: performance.getEntriesByType('mark').map((e) =>
            [e.name + (e.detail?.feature ? ' ' + e.detail.feature : ''), e.startTime]),
        };''')
    rect = driver.field(EMAIL)
    driver.close()
    typed = letters[:len(sent)]
    email = next((v for t, v in seen['inputs'] if t == 'email'), '')
    others = [(t, v) for t, v in seen['inputs'] if t not in ('email', 'checkbox') and v]
    origin = seen['origin'] / 1000

    def page_ms(k):
        return (sent[k] - origin) * 1000

    print('early keys: %d sent 20 ms apart from exec (page time %.0f ms) to page time %.0f ms; the window'
          ' was on screen from key #%d (page time %.0f ms)'
          % (len(sent), page_ms(0), page_ms(len(sent) - 1), mapped[0] if mapped else -1,
             page_ms(mapped[0]) if mapped else 0))
    kept = landed(typed, email) if email else []
    if kept is None:
        print('  the e-mail field holds %r, which is not the keys sent in order' % email)
    elif kept:
        lost = [k for k in range(kept[0], len(sent)) if k not in kept]
        print('  the e-mail field holds %d: the first %d keys, sent until page time %.0f ms, were lost'
              % (len(kept), kept[0], page_ms(kept[0] - 1) if kept[0] else 0))
        print('  and %d after the first that landed%s' % (
            len(lost), ': ' + ', '.join('#%d (page time %.0f ms)' % (k, page_ms(k)) for k in lost) if lost else ''))
    print('  other fields with text: %s; focused: %s' % (others or 'none', seen['focused']))
    print('timeline (ms from the navigation start; exec was %.0f ms before it):' % -page_ms(0) if sent else '')
    rows = [(at, what) for what, at in seen['navigation']]
    rows += [(start, '%s fetched, %s ms, %d kB' % (name, '%.0f' % (end - start), size / 1024))
             for name, start, end, size in seen['resources']]
    rows += [(at, name) for name, at in seen['paints'] + seen['marks']]
    rows += [(at, 'seen: ' + fact) for at, fact in changes]
    for at, what in sorted(rows):
        print('  %7.0f  %s' % (at, what))
    return rect


def main():
    runs, release, test_build, bare, host_page = int(sys.argv[1]), *sys.argv[2:6]
    first = 100 + os.getpid() % 40 * 4
    screens = [Screen(first + k) for k in range(4)]
    try:
        print('load %.2f %.2f %.2f' % os.getloadavg(), flush=True)
        rect = early_keys(screens[0], test_build)
        # Again on the profile that start kept: the page shell shows the sign-in page's copy.
        print('kept profile, ', end='')
        early_keys(screens[0], test_build)
        sides = []
        for screen, cmd, where in ((screens[1], release, rect), (screens[2], bare, BARE_FIELD),
                                   (screens[3], host_page, BARE_FIELD)):
            screen.start([cmd])
            painted(screen, where)
            sides.append((screen, cmd, where, FirstLetter(screen, where)))
            screen.stop()
        for kept in (False, True):
            if kept:
                # The first start fills the profile; the counted ones are the second start on.
                for screen, cmd, _, _ in sides:
                    screen.forget()
                    screen.start([cmd])
                    time.sleep(8)
                    screen.stop()
            times = [[], [], []]
            for run in range(runs):
                # Turns alternate who starts first: a start just after the other's runs on warmer
                # caches, which on a busy machine is worth more than what is measured.
                order = list(enumerate(sides))
                for k, (screen, cmd, where, field) in order if run % 2 == 0 else order[::-1]:
                    if not kept:
                        screen.forget()
                    point_at(screen, where)
                    took, sent = ready(screen, [cmd], field)
                    if took is None:
                        print('%s: no letter after %d keys' % (cmd, sent), flush=True)
                    else:
                        times[k].append(took)
            profile = 'kept profile' if kept else 'fresh profile'
            if not all(times):
                print('%s: a side never showed a letter: %s' % (profile, times))
                continue
            a, b, h = (statistics.median(t) for t in times)
            print('%s: ready to type  program %.3f s  bare %.3f s  program/bare %.2f  (n=%d/%d)  load %.2f'
                  % (profile, a, b, a / b, len(times[0]), len(times[1]), os.getloadavg()[0]), flush=True)
            print('  the program with the bare page: %.3f s (%.2f of bare): the host\'s part; the page\'s'
                  ' part is the rest, %.3f s' % (h, h / b, a - h), flush=True)
    finally:
        for screen in screens:
            screen.close()


if __name__ == '__main__':
    main()
