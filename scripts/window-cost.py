#!/usr/bin/env python3
"""What the game costs in a window: launch to the first frame shown, the share of a core a
running match takes, and where its resident memory stands. Each run gets its own Xvfb.

    window-cost.py ARENA_BINARY [--size 1280x720] [--launches 7] [--seconds 10] [--no-report]

--size is the game window's size (1280x720 is the default window; 2560x1080 measures a wide
display), on an Xvfb screen a little larger.
Launch time is from starting the process to its log line "Window: first frame shown"
(median of --launches runs). The match is started by clicking Play, left to run 3 s, then
measured over --seconds from /proc/PID/stat (user + system time). Resident memory is read
from /proc/PID/status (anonymous and file-backed): on the menu, in the match, and after the first pause,
each beside the game's own last report of where it goes (--memory-report).
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
PLAY_AT = (640 / 1280, 590 / 720)  # the Play button's centre as a share of the screen
SHOP_FROM_CORNER = (330, 95)  # the Shop button's centre from the bottom right, in 720p units


def start_xvfb(size):
    # Each try names a display and passes -displayfd: the server writes the number there only
    # once it holds that display's lock and accepts connections, and exits if someone else
    # holds it. So two people running this at once never share a server, nor mistake another
    # one's for their own.
    for n in range(140 + os.getpid() % 40, 240):
        if os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        r, w = os.pipe()
        x = subprocess.Popen(["Xvfb", f":{n}", "-displayfd", str(w), "-screen", "0",
                              f"{size}x24", "-nolisten", "tcp"], pass_fds=(w,),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if number == str(n):
            return x, f":{n}"
        x.kill()
        x.wait()
    sys.exit("window-cost: no free display for Xvfb")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def memory(pid):
    names = {"VmRSS": "rss", "RssAnon": "anonymous", "RssFile": "files"}
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key = line.split(":")[0]
            if key in names:
                out[names[key]] = int(line.split()[1]) / 1024
    return out


def breakdown(pid):
    """Resident memory by kind of mapping, in MB: where the window's memory goes."""
    groups = {}
    name = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if "-" in head[0] and len(head) >= 5 and ":" in head[3]:
                path = head[5] if len(head) > 5 else ""
                if path in ("[heap]", ""):
                    name = "heap and anonymous (textures, glyphs, layer, game)"
                elif path.startswith("/SYSV"):
                    name = "window framebuffer (X shared memory)"
                elif path.endswith((".ttc", ".ttf", ".otf")):
                    name = "font file, mapped"
                elif ".so" in path:
                    name = "libraries"
                elif path.startswith("["):
                    name = "stacks and kernel"
                else:
                    name = "the game binary and other files"
            elif line.startswith("Rss:") and name:
                groups[name] = groups.get(name, 0) + int(line.split()[1]) / 1024
    return groups


class Game:
    def __init__(self, binary, display, size, data_dir, report=False):
        env = dict(os.environ, DISPLAY=display)
        env.pop("WAYLAND_DISPLAY", None)
        args = [binary, "--seed", "7", "--data-dir", data_dir, "--log-level", "info",
                "--consent", "agreed"] + (["--memory-report"] if report else [])
        self.w, self.h = (int(v) for v in size.split("x"))
        # Xvfb has no window manager to make a window fullscreen: the remembered window
        # size of the settings file opens it at the screen's size instead.
        with open(os.path.join(data_dir, "settings.json"), "w") as f:
            json.dump({"OptionWindowWidth": self.w, "OptionWindowHeight": self.h}, f)
        self.display = env
        self.t0 = time.monotonic()
        self.p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True)
        self.launch_ms = None
        for line in self.p.stderr:
            if "Window: first frame shown" in line:
                self.launch_ms = (time.monotonic() - self.t0) * 1000
                break
        # Keep reading so a chatty log never blocks the game on a full pipe; the game's own
        # memory reports (--memory-report) are kept, the last whole one at hand.
        self.report, self._block = [], []

        def read():
            for line in self.p.stderr:
                if "Memory:" not in line:
                    continue
                text = line.split("Memory:", 1)[1].rstrip()
                if text.startswith(" resident") and self._block:
                    self.report = self._block
                    self._block = []
                self._block.append(text)
                if "all of these" in text:
                    self.report, self._block = self._block, []

        import threading
        threading.Thread(target=read, daemon=True).start()

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.display, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def window(self):
        r = subprocess.run(["xdotool", "search", "--name", "Arena Brawl"], env=self.display,
                           capture_output=True, text=True)
        ids = r.stdout.split()
        return ids[0] if ids else None

    def click(self, fx, fy):
        self.click_at(self.w * fx, self.h * fy)

    def click_at(self, px, py):
        win = self.window()
        x, y = str(int(px)), str(int(py))
        if win:
            self.xdo("mousemove", "--window", win, x, y)
        else:
            self.xdo("mousemove", x, y)
        time.sleep(0.1)
        self.xdo("click", "1")

    def stop(self):
        self.p.terminate()
        try:
            self.p.wait(5)
        except subprocess.TimeoutExpired:
            self.p.kill()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("--launches", type=int, default=7)
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--no-report", dest="report", action="store_false",
                    help="do not ask the game for its memory report (older builds lack it)")
    a = ap.parse_args()
    # A screen larger than the window, so the window keeps the size it is given.
    w, h = (int(v) for v in a.size.split("x"))
    xvfb, display = start_xvfb(f"{w + 320}x{h + 180}")
    try:
        launches = []
        for _ in range(a.launches):
            with tempfile.TemporaryDirectory() as d:
                g = Game(a.binary, display, a.size, d)
                launches.append(g.launch_ms)
                g.stop()
        ok = [v for v in launches if v is not None]
        if ok:
            print(f"launch to first frame: median {statistics.median(ok):.0f} ms "
                  f"(min {min(ok):.0f}, max {max(ok):.0f}, {len(ok)} runs)")
        else:
            print("launch to first frame: no run showed a frame")

        with tempfile.TemporaryDirectory() as d:
            g = Game(a.binary, display, a.size, d, report=a.report)
            time.sleep(1.5)
            menu = memory(g.p.pid)
            reports = {"menu": g.report}
            # The shop: a panel opened for the first time, from the menu (the UI scales with
            # the window's height), then closed again.
            scale = g.h / 720
            g.click_at(g.w - SHOP_FROM_CORNER[0] * scale, g.h - SHOP_FROM_CORNER[1] * scale)
            time.sleep(2.5)
            shop = memory(g.p.pid)
            reports["first shop"] = g.report
            g.xdo("key", "Escape")
            time.sleep(1)
            g.click(*PLAY_AT)
            time.sleep(3)
            c0, t0 = cpu_ticks(g.p.pid), time.monotonic()
            time.sleep(a.seconds)
            c1, t1 = cpu_ticks(g.p.pid), time.monotonic()
            match = memory(g.p.pid)
            where = breakdown(g.p.pid)
            reports["match"] = g.report
            g.xdo("key", "Escape")
            time.sleep(2.5)  # the game reports every 2 s
            paused = memory(g.p.pid)
            reports["first pause"] = g.report
            g.stop()
        share = (c1 - c0) / TICK / (t1 - t0) * 100
        print(f"match at {a.size}: {share:.1f} % of a core over {t1 - t0:.1f} s")

        def show(name, m):
            extra = "".join(f", {k} {v:.1f}" for k, v in m.items() if k != "rss")
            print(f"resident memory, {name}: {m.get('rss', 0):.1f} MB{extra}")

        show("menu", menu)
        show("first shop (from the menu)", shop)
        show("match", match)
        show("first pause", paused)
        for k, v in sorted(where.items(), key=lambda kv: -kv[1]):
            print(f"  in the match, {k}: {v:.1f} MB")
        for name, lines in reports.items():
            if lines:
                print(f"the game's last memory report, {name}:")
                for line in lines:
                    print(f"  {line.strip()}")
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
