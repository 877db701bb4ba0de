#!/usr/bin/python3
"""Start-up paint and idle memory of the program beside a bare web view, one run on one display.

Each command starts RUNS times in turn. Paint: from exec until the screen pixel (X, Y) turns dark
but not black (the sign-in page's side panel; the bare page is dark there too). Memory: 8 s after
that paint, the PSS of the process and every process it started, summed. With --kept-profile each
command keeps one profile: a first start fills it and is not counted, the next starts are the
second start a user sees every day. Prints medians and the ratios A/B. Needs Xvfb and python3-xlib.

Usage: side_by_side.py [--kept-profile] RUNS X Y CMD_A... -- CMD_B...
(desktop/bench/side-by-side.sh runs it from the repository root with the bare web view built.)"""
import os, shutil, statistics, subprocess, sys, tempfile, time
from Xlib import X, display


def process_tree(pid):
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        try:
            with open(f'/proc/{p}/task/{p}/children') as f:
                todo += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return found


def pss_mib(pids):
    total = 0
    for p in pids:
        try:
            with open(f'/proc/{p}/smaps_rollup') as f:
                total += sum(int(line.split()[1]) for line in f if line.startswith('Pss:'))
        except OSError:
            pass
    return total / 1024


def start(cmd, home, disp, dark):
    env = dict(os.environ, DISPLAY=disp, HOME=home, XDG_DATA_HOME=home + '/data',
               XDG_CACHE_HOME=home + '/cache')
    began = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    painted = None
    while time.monotonic() - began < 30:
        if dark():
            painted = time.monotonic() - began
            break
        time.sleep(0.002)
    memory = None
    if painted is not None:
        time.sleep(8)
        memory = pss_mib(process_tree(proc.pid))
    proc.terminate()
    proc.wait()
    time.sleep(0.5)
    return painted, memory


def main():
    args = sys.argv[1:]
    kept = args[:1] == ['--kept-profile']
    if kept:
        args = args[1:]
    runs, x, y = int(args[0]), int(args[1]), int(args[2])
    cut = args.index('--')
    cmds = [args[3:cut], args[cut + 1:]]
    disp = ':%d' % (140 + os.getpid() % 50)
    xvfb = subprocess.Popen(['Xvfb', disp, '-screen', '0', '1920x1080x24'], stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    root = display.Display(disp).screen().root

    def dark():
        b, g, r = root.get_image(x, y, 1, 1, X.ZPixmap, 0xffffffff).data[:3]
        return 0 < r + g + b < 300

    homes = [tempfile.mkdtemp(prefix='side-by-side-') for _ in cmds]
    paint, memory = [[], []], [[], []]
    try:
        if kept:
            for k, cmd in enumerate(cmds):
                start(cmd, homes[k], disp, dark)
        for _ in range(runs):
            for k, cmd in enumerate(cmds):
                home = homes[k] if kept else tempfile.mkdtemp(prefix='side-by-side-')
                painted, mib = start(cmd, home, disp, dark)
                if painted is not None:
                    paint[k].append(painted)
                    memory[k].append(mib)
                if not kept:
                    shutil.rmtree(home, ignore_errors=True)
    finally:
        xvfb.terminate()
        for home in homes:
            shutil.rmtree(home, ignore_errors=True)
    if not all(paint):
        print('no paint seen:', paint)
        sys.exit(1)
    pa, pb = statistics.median(paint[0]), statistics.median(paint[1])
    ma, mb = statistics.median(memory[0]), statistics.median(memory[1])
    profile = 'kept profile' if kept else 'fresh profile'
    print(f'{profile}: paint  A {pa:.3f} s  B {pb:.3f} s  A/B {pa / pb:.2f}   (n={len(paint[0])}/{len(paint[1])})')
    print(f'{profile}: memory A {ma:.0f} MiB  B {mb:.0f} MiB  A/B {ma / mb:.2f}')


main()
