#!/usr/bin/python3
"""Typing into the program beside a bare web view's text field, under Xvfb.

For each field, 20 keys go to the focused field 20 ms apart (XTest, as a keyboard would send
them); measured is the time from the last key until the field shows all 20 letters, read from
the screen. The program and the bare field run side by side on their own displays and take turns,
run by run, so both see the same load. Prints medians and the ratio program/bare per field.

"Shows all 20 letters" is learned once per field: the columns of the field where the 20th letter
is drawn (they differ from every frame of 19 letters and agree in every frame of 20, caret on or
off). A frame whose pixels there match the 20-letter frame shows every letter.

Usage: typing_side_by_side.py RUNS RELEASE TEST_BUILD BARE [FIELD...]
FIELDS: sign-in (release build), customer, sale-item, customer-list, product-list,
supplier-list, stock-list, file-list, console-list (test build, signed in through WebDriver,
with the fake API on port 3005). desktop/bench/typing.sh builds what is missing and runs it.
Needs Xvfb, WebKitWebDriver and python3-xlib."""
import json, os, shutil, socket, statistics, subprocess, sys, tempfile, time, urllib.request
from Xlib import X, XK, display
from Xlib.ext import xtest

LETTERS = 'abcdefghijklmnopqrst'
KEY_GAP = 0.020
ORIGIN = 'quorvanta://quorvanta.localhost'
# The bare page's field (../shared/bench/bare-input.c), inside its border.
BARE_FIELD = (142, 362, 376, 32)
FIELDS = {
    'sign-in': None,  # the e-mail field, at the place the test build reports
    'customer': ('/u/0/org/0/customers/new/customers', 'app-customer-page input[type=text]'),
    'sale-item': ('/preview/sales', '.composer-search--items input'),
    # Each key reloads the list (the stock list filters the rows it holds).
    'customer-list': ('/u/0/org/0/customers', 'app-registry-search input'),
    'product-list': ('/u/0/org/0/products', 'app-registry-search input'),
    'supplier-list': ('/u/0/org/0/suppliers', 'app-registry-search input'),
    'stock-list': ('/u/0/org/0/stock', 'app-registry-search input'),
    'file-list': ('/u/0/org/0/storage', 'app-storage-toolbar input[type=search]'),
    'console-list': ('/platform/organizations', 'app-console-organizations input[type=search]', 'admin'),
}
# Who signs in for a field: the member unless the field names another.
ACCOUNTS = {'member': ('ana@quorvanta.test', 'Senha#2026'), 'admin': ('root@quorvanta.test', 'Raiz#2026')}


class Screen:
    """One Xvfb display with one program on it."""

    def __init__(self, number):
        self.name = ':%d' % number
        self.xvfb = subprocess.Popen(['Xvfb', self.name, '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'],
                                     stderr=subprocess.DEVNULL)
        for _ in range(100):
            try:
                self.x = display.Display(self.name)
                break
            except Exception:
                time.sleep(0.05)
        self.root = self.x.screen().root
        self.proc = None
        self.home = tempfile.mkdtemp(prefix='typing-')

    def forget(self):
        """The next program starts with an empty profile."""
        shutil.rmtree(self.home, ignore_errors=True)
        os.makedirs(self.home)

    def env(self):
        return dict(os.environ, DISPLAY=self.name, HOME=self.home, XDG_DATA_HOME=self.home + '/data',
                    XDG_CACHE_HOME=self.home + '/cache')

    def start(self, cmd):
        self.proc = subprocess.Popen(cmd, env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def grab(self, box):
        x, y, w, h = box
        return self.root.get_image(x, y, w, h, X.ZPixmap, 0xffffffff).data

    def key(self, keysym, modifier=None):
        code = self.x.keysym_to_keycode(keysym)
        mod = self.x.keysym_to_keycode(modifier) if modifier else None
        if mod:
            xtest.fake_input(self.x, X.KeyPress, mod)
        xtest.fake_input(self.x, X.KeyPress, code)
        xtest.fake_input(self.x, X.KeyRelease, code)
        if mod:
            xtest.fake_input(self.x, X.KeyRelease, mod)
        self.x.sync()

    def click(self, px, py):
        xtest.fake_input(self.x, X.MotionNotify, x=px, y=py)
        xtest.fake_input(self.x, X.ButtonPress, 1)
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()

    def stop(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()
            self.proc = None

    def close(self):
        self.stop()
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.home, ignore_errors=True)


class Driver:
    """Just enough WebDriver to sign in, open a page and find a field of the test build."""

    def __init__(self, screen, binary):
        with socket.socket() as s:
            s.bind(('127.0.0.1', 0))
            port = s.getsockname()[1]
        self.base = 'http://127.0.0.1:%d' % port
        self.proc = subprocess.Popen(['WebKitWebDriver', '--port=%d' % port], env=screen.env(),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait(lambda: self.call('GET', '/status') is not None, 'WebKitWebDriver')
        options = {'webkitgtk:browserOptions': {'binary': binary, 'args': []}}
        self.session = '/session/' + self.call('POST', '/session', {'capabilities': {'alwaysMatch': options}})['sessionId']

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data, method=method,
                                         headers={'Content-Type': 'application/json'})
        try:
            with urllib.request.urlopen(request, timeout=60) as answer:
                return json.load(answer)['value']
        except OSError:
            return None

    def wait(self, check, what, timeout=60):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if check():
                return
            time.sleep(0.2)
        raise SystemExit('timed out waiting for ' + what)

    def script(self, text, *args):
        return self.call('POST', self.session + '/execute/sync', {'script': text, 'args': list(args)})

    def element(self, css):
        found = self.call('POST', self.session + '/element', {'using': 'css selector', 'value': css})
        return list(found.values())[0]

    def field(self, css):
        self.wait(lambda: self.script('return !!document.querySelector(arguments[0]);', css), css)
        self.script('document.querySelector(arguments[0]).scrollIntoView({block: "center"});', css)
        time.sleep(0.5)
        r = self.call('GET', '%s/element/%s/rect' % (self.session, self.element(css)))
        return tuple(round(v) for v in (r['x'], r['y'], r['width'], r['height']))

    def sign_in(self, email, password):
        self.field('app-password-field input')
        for css, text in (('input[type=email]', email), ('app-password-field input', password)):
            self.call('POST', '%s/element/%s/value' % (self.session, self.element(css)), {'text': text})
        self.call('POST', '%s/element/%s/click' % (self.session, self.element('button[type=submit]')), {})
        self.wait(lambda: '/auth/' not in (self.call('GET', self.session + '/url') or '/auth/'), 'the workspace')

    def close(self):
        self.call('DELETE', self.session)
        self.proc.terminate()
        self.proc.wait()


class Field:
    """A focused text field on a screen, with what its 20-letter frame looks like."""

    def __init__(self, screen, rect, text=LETTERS):
        """Learns how the field looks once it shows the last letter of `text`."""
        self.screen = screen
        x, y, w, h = rect
        # Inside the border and focus ring, which may change look while typing.
        self.box = (x + 4, y + 4, w - 8, h - 8)
        screen.click(x + w // 2, y + h // 2)
        time.sleep(0.5)
        self.clear()
        self.send(text[:-1])
        before = [self.columns_of(f) for f in self.settled()]
        self.send(text[-1])
        after = [self.columns_of(f) for f in self.settled()]
        self.watch_columns([c for c in range(self.box[2])
                            if len({f[c] for f in after}) == 1 and all(after[0][c] != f[c] for f in before)],
                           after[0])

    def watch_columns(self, columns, looks):
        """From now on only `columns` of the field are read, and they should look as in `looks`."""
        if len(columns) < 2:
            raise SystemExit('no column shows the last letter in %s' % (self.box,))
        self.columns, self.looks = columns, looks
        left, right = columns[0], columns[-1]
        self.watch = (self.box[0] + left, self.box[1], right - left + 1, self.box[3])
        self.watched = [c - left for c in columns]

    def columns_of(self, data):
        w, h = self.box[2], self.box[3]
        return [bytes(data[(row * w + c) * 4 + k] for row in range(h) for k in range(3)) for c in range(w)]

    def settled(self, timeout=30):
        """The frames of the field once it stops changing: the same ones (caret on and off) twice
        in a row over 1.5 s."""
        end, last = time.monotonic() + timeout, None
        while time.monotonic() < end:
            seen, until = set(), time.monotonic() + 1.5
            while time.monotonic() < until:
                seen.add(bytes(self.screen.grab(self.box)))
                time.sleep(0.05)
            if seen == last:
                return list(seen)
            last = seen
        raise SystemExit('the field never settled')

    def shows_all(self):
        data = self.screen.grab(self.watch)
        w, h = self.watch[2], self.watch[3]
        for c, column in zip(self.watched, self.columns):
            for row in range(h):
                at = (row * w + c) * 4
                if data[at:at + 3] != self.looks[column][row * 3:row * 3 + 3]:
                    return False
        return True

    def send(self, text):
        began = time.monotonic()
        for i, letter in enumerate(text):
            self.screen.key(XK.string_to_keysym(letter))
            pause = began + (i + 1) * KEY_GAP - time.monotonic()
            if pause > 0 and i + 1 < len(text):
                time.sleep(pause)
        return time.monotonic()

    def clear(self):
        self.screen.key(XK.string_to_keysym('a'), XK.string_to_keysym('Control_L'))
        self.screen.key(XK.string_to_keysym('BackSpace'))

    def run(self):
        """Seconds from the last key until the field shows all letters (None after 10 s)."""
        self.clear()
        end = time.monotonic() + 30
        while self.shows_all() and time.monotonic() < end:
            time.sleep(0.01)
        self.settled()
        last = self.send(LETTERS)
        while time.monotonic() - last < 10:
            if self.shows_all():
                return time.monotonic() - last
            time.sleep(0.001)
        return None


def main():
    runs, release, test_build, bare = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    wanted = sys.argv[5:] or list(FIELDS)
    first = 150 + os.getpid() % 40 * 3
    screens = [Screen(first + k) for k in range(3)]
    bare_screen, release_screen, test_screen = screens
    driver, signed_in = None, None
    try:
        bare_screen.start([bare])
        driver = Driver(test_screen, test_build)
        sign_in_rect = driver.field('input[type=email]')
        if 'sign-in' in wanted:
            release_screen.start([release])
        time.sleep(4)
        bare_field = Field(bare_screen, BARE_FIELD)
        print('load %.2f %.2f %.2f' % os.getloadavg(), flush=True)
        for name in wanted:
            if name == 'sign-in':
                program_field = Field(release_screen, sign_in_rect)
            else:
                path, css, account = (FIELDS[name] + ('member',))[:3]
                if account != signed_in:
                    if signed_in:
                        # Another account's session: start over with an empty profile.
                        driver.close()
                        test_screen.forget()
                        driver = Driver(test_screen, test_build)
                    driver.sign_in(*ACCOUNTS[account])
                    signed_in = account
                driver.call('POST', driver.session + '/url', {'url': ORIGIN + path})
                rect = driver.field(css)
                time.sleep(2)
                program_field = Field(test_screen, rect)
            lags = [[], []]
            for _ in range(runs):
                for k, field in enumerate((program_field, bare_field)):
                    lag = field.run()
                    if lag is not None:
                        lags[k].append(lag)
            if not all(lags):
                print('%-9s  the field never showed every letter: %s' % (name, lags))
                continue
            a, b = statistics.median(lags[0]), statistics.median(lags[1])
            print('%-9s  program %4.0f ms  bare %4.0f ms  program/bare %.2f  (n=%d/%d)  load %.2f'
                  % (name, a * 1000, b * 1000, a / b, len(lags[0]), len(lags[1]), os.getloadavg()[0]), flush=True)
    finally:
        if driver:
            driver.close()
        for screen in screens:
            screen.close()


if __name__ == '__main__':
    main()
