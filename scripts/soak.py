#!/usr/bin/env python3
"""Plays an autoplayed match headless for a stretch of game time through the scenario
runner, samples the scene's object counts and the process's resident memory every five
minutes of game time, and fails when either keeps growing.

    soak.py ARENA_BINARY [minutes of game time, default 60] [allowed RSS growth in MB]
"""
import json
import math
import os
import subprocess
import sys
import tempfile
import time

FPS = 60
DECIDE_EVERY = 30  # frames between two looks at the arena
SAMPLE_EVERY = 5 * 60 * FPS


class Game:
    def __init__(self, binary, data_dir, err):
        self.p = subprocess.Popen(
            [binary, "--headless", "--seed", "11", "--data-dir", data_dir, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err, text=True, bufsize=1)
        self.errors = 0

    def send(self, line):
        self.p.stdin.write(line + "\n")

    def ask(self, line):
        """Sends a line that answers and returns the answer (error lines are counted)."""
        self.send(line)
        self.p.stdin.flush()
        while True:
            text = self.p.stdout.readline()
            if not text:
                raise RuntimeError("the game stopped answering")
            answer = json.loads(text)
            if "error" in answer:
                self.errors += 1
                continue
            return answer

    def value(self, line):
        return self.ask(line)["value"]

    def rss_kb(self):
        with open(f"/proc/{self.p.pid}/status") as f:
            for row in f:
                if row.startswith("VmRSS:"):
                    return int(row.split()[1])
        return 0


def main():
    binary = sys.argv[1]
    minutes = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    allowed_mb = float(sys.argv[3]) if len(sys.argv) > 3 else 8
    total = int(minutes * 60 * FPS)
    data = tempfile.mkdtemp(prefix="arena-soak-")
    with open(os.path.join(data, "stderr.txt"), "w") as err:
        g = Game(binary, data, err)
        started = time.time()
        g.send("frames 1")
        g.send("click btPlayGame")
        holding, frame, losses, samples = False, 0, 0, []
        cx, cy = 290, 450
        while frame < total:
            me = g.value("get Player.Transform.position")
            best, dx, dy = 1e9, 0.0, 0.0
            for name in g.value("find Enemy"):
                p = g.ask(f"get ParentEnemy/{name}.Transform.position").get("value")
                if not p:
                    continue
                bx, by = p[0] - me[0], p[1] - me[1]
                d = math.hypot(bx, by)
                if d < best:
                    best, dx, dy = d, bx, by
            if not holding:
                g.send(f"press {cx} {cy}")
                g.send("frames 1")
                frame += 1
                holding = True
            if 0.01 < best < 1e8:
                k = (20 if best < 1.4 else 80) / best
                g.send(f"drag {cx + dx * k:.1f} {cy - dy * k:.1f}")
            if best < 2.2:
                g.send("click btAttack")
            if best < 2.5 and g.value("get InputControlOffline.InputControlOffline.tempSkill1") <= 0:
                g.send("click ClickSkill1")
            if g.value("get Player.PlayerControlOffline.Health") < 40:
                g.send("click ClickSkillHealth")
            if g.value("get PanelFail.GameObject.active"):
                losses += 1
                g.send("click ReStart")
            g.send(f"frames {DECIDE_EVERY}")
            frame += DECIDE_EVERY
            if frame >= SAMPLE_EVERY * (len(samples) + 1):
                snap = g.ask("snapshot")["snapshot"]
                samples.append({
                    "minute": round(frame / FPS / 60),
                    "objects": len(snap),
                    "components": sum(len(o["components"]) for o in snap),
                    "bots": g.value("count ParentEnemy"),
                    "food": g.value("count ParentFood"),
                    "rss_mb": round(g.rss_kb() / 1024, 1),
                })
                s = samples[-1]
                print(f"{s['minute']:>4} min  objects {s['objects']:>4}  components {s['components']:>5}"
                      f"  bots {s['bots']}  food {s['food']:>3}  rss {s['rss_mb']:>6} MB", flush=True)
        g.p.stdin.close()
        code = g.p.wait()
        wall = time.time() - started
    print(f"soak: {minutes:g} min of game time in {wall:.0f} s, {losses} losses, "
          f"{g.errors} refused lines, exit code {code}")
    failed = code != 0 and code != 1  # 1: a refused line (a hidden button), not a fault
    if len(samples) >= 3:
        base = samples[1]  # after ten minutes the arena is full and the caches warm
        peak_objects = max(s["objects"] for s in samples[:3])
        last = samples[-1]
        if last["objects"] > peak_objects * 1.1 + 10:
            print(f"soak: objects grew from {peak_objects} to {last['objects']}")
            failed = True
        if last["rss_mb"] - base["rss_mb"] > allowed_mb:
            print(f"soak: resident memory grew {last['rss_mb'] - base['rss_mb']:.1f} MB "
                  f"(allowed {allowed_mb} MB) from minute {base['minute']} to {last['minute']}")
            failed = True
    if code < 0 or code > 1:
        print(f"soak: the game ended with {code}; its standard error is in {data}/stderr.txt")
    print("soak: " + ("FAILED" if failed else "ok"))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
