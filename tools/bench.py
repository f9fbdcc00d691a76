#!/usr/bin/env python3
"""The performance table in one command: ./dev bench [--pairs N].

Runs the game and bare_gl_bench in alternating pairs in one Xvfb display (768 x 1024,
llvmpipe with two raster threads), then the headless game, the level reader and the start-up,
and prints medians with the game-to-floor ratios. Each state's figures are the game's own (it files
every frame under the state it was in: a run goes boot, menu, race, goal, outcome, menu, race...);
a peak memory is GNU time's for the program alone; --cpus pins every measured program to the same
cores. The courses grown thirty times denser and ten times longer (tools/bench_courses.py) are
measured against the shipped one."""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import bench_courses


PIN = []  # taskset's prefix when --cpus is given: every measured program on the same cores
GNU_TIME = "/usr/bin/time"
GAME = TOOL = ""  # the programs measured, for bench_courses
FLOOR_SECONDS = 3.0  # the floor's --benchmark_min_time (--floor-seconds)


def run(cmd, env=None):
    """Runs cmd to the end; its stdout, wall seconds and peak resident memory in MB.

    The peak is GNU time's for the program it execs: a child of this Python process would count
    Python's own pages too, which a forked child holds until it execs (ru_maxrss keeps them)."""
    if not os.path.exists(GNU_TIME):
        sys.exit(f"bench: needs GNU time ({GNU_TIME}) for the peak memory of a program alone")
    with tempfile.NamedTemporaryFile(mode="r", suffix=".rss") as rss:
        out, wall, _ = run_usage([GNU_TIME, "-f", "%M", "-o", rss.name, *cmd], env)
        return out, wall, float(rss.read().split()[-1]) / 1024.0


def run_usage(cmd, env=None):
    """Runs cmd to the end; its stdout, wall seconds and resource usage."""
    t0 = time.monotonic()
    p = subprocess.Popen([*PIN, *cmd], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    out = p.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    wall = time.monotonic() - t0
    if p.returncode != 0:
        sys.exit(f"bench: {' '.join(cmd)} failed with {p.returncode}")
    return out, wall, usage


def parse_game(out):
    stats = {}
    m = re.search(r"mean frame: ([\d.]+) ms", out)
    stats["all"] = {"mean": float(m.group(1)), "p99": float(re.search(r"p99 frame: ([\d.]+)", out).group(1))}
    for state, mean, p99 in re.findall(r"state (\w+): frames \d+ mean ([\d.]+) ms p99 ([\d.]+) ms", out):
        stats[state] = {"mean": float(mean), "p99": float(p99)}
    for state, runs, passed in re.findall(r"state (\w+) shading: shader runs per pixel ([\d.]+), "
                                          r"depth-passed samples per pixel ([\d.]+)", out):
        stats.setdefault(state, {}).update(runs=float(runs), passed=float(passed))
    stats["paused"] = "warning: the game was paused" in out
    m = re.search(r"draw calls per frame: ([\d.]+)", out)
    stats["draws"] = float(m.group(1)) if m else 0.0
    m = re.search(r"first frame presented: ([\d.]+) ms", out)
    stats["first"] = float(m.group(1)) if m else None
    return stats


def parse_floor(out):
    b = json.loads(out)["benchmarks"][0]  # the one the filter named
    return {"mean": b["real_time"], "p99": b.get("p99_ms", b["real_time"]), "first": b.get("first_frame_ms")}


def floor_shading(floor, name, env, work):
    """The floor's pixel shader runs and depth-passed samples per pixel, from the driver's own
    counters (Gallium's HUD, written to files); None where the driver has none."""
    folder = os.path.join(work, "hud-" + name)
    os.makedirs(folder)
    hud = dict(env, GALLIUM_HUD="ps-invocations,samples-passed", GALLIUM_HUD_DUMP_DIR=folder,
               GALLIUM_HUD_VISIBLE="false")
    run([floor, f"--benchmark_filter={name}", f"--benchmark_min_time={FLOOR_SECONDS}"], hud)
    counts = []
    for query in ("ps_invocations", "samples_passed"):
        try:
            with open(os.path.join(folder, query)) as f:
                counts.append(float(f.read().split()[-1]) / (768 * 1024))
        except (OSError, ValueError, IndexError):
            return None
    return counts


def med(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else float("nan")


def level_sources(folder, patterns=1000, elements=100):
    """1,000 courses of 100 elements: the large level file of the table."""
    paths = []
    for p in range(patterns):
        elems = [{"type": 1 + i % 6, "id": i % 3, "position": [0.04 * (i % 100) - 2.0, 0, 3.0 * i],
                  "rotation": [0, 180, 0], "behavior": 0, "delayRun": 0, "moveCtrl": 0, "rotateCtrl": 0,
                  "scaleCtrl": 0, "jumpCtrl": i} for i in range(elements)]
        path = os.path.join(folder, f"course_{p:04d}.json")
        with open(path, "w") as f:
            json.dump({"elements": elems}, f)
        paths.append(path)
    return paths


def mono_rows(tool, level_file, work, runs):
    """`levels stats` against Mono's BinaryFormatter reading the same file into the same types
    (the interop test's peer), both as whole processes in alternating pairs."""
    if runs <= 0 or not (shutil.which("mcs") and shutil.which("mono")):
        return [("level reader, against Mono's BinaryFormatter", "skipped: needs mcs and mono", "")]
    peer = os.path.join(work, "Tollimere.exe")  # the assembly the level file's library record names
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "level", "LevelDefsPeer.cs")
    subprocess.run(["mcs", "-nologo", "-out:" + peer, source], check=True, stdout=subprocess.DEVNULL)
    walls, cpus = [], []  # per pair: Mono's time over ours
    for i in range(runs):
        out, wall, usage = run_usage([tool, "levels", "stats", level_file])
        mono_out, mono_wall, mono_usage = run_usage(["mono", peer, "stats", level_file])
        counts = [re.match(r"\d+ patterns, \d+ elements", o).group(0) for o in (out, mono_out)]
        if counts[0] != counts[1]:
            sys.exit(f"bench: levels stats says {counts[0]}, Mono's BinaryFormatter {counts[1]}")
        cpu = usage.ru_utime + usage.ru_stime
        mono_cpu = mono_usage.ru_utime + mono_usage.ru_stime
        walls.append((mono_wall, wall))
        cpus.append((mono_cpu, cpu))
        print(f"levels stats pair {i + 1}/{runs}: {wall * 1000:.0f} ms (CPU {cpu * 1000:.0f} ms), "
              f"Mono {mono_wall * 1000:.0f} ms (CPU {mono_cpu * 1000:.0f} ms)", file=sys.stderr)

    def row(what, pairs):
        return (f"level reader, Mono BinaryFormatter whole process, {what}",
                f"{med([t for t, _ in pairs]) * 1000:,.0f} ms vs levels stats {med([o for _, o in pairs]) * 1000:.0f} ms",
                f"{med([t / o for t, o in pairs]):.0f}x faster")
    return [row("wall", walls), row("CPU", cpus)]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--bin", default="build/bin")
    ap.add_argument("--pairs", type=int, default=5)
    ap.add_argument("--frames", type=int, default=2400, help="window frames per game run")
    ap.add_argument("--headless-frames", type=int, default=30000)
    ap.add_argument("--mono-runs", type=int, default=3, help="pairs of levels stats and Mono's BinaryFormatter")
    ap.add_argument("--floor-seconds", type=float, default=3.0, help="the floor's --benchmark_min_time")
    ap.add_argument("--cpus", help="run every measured program on these cores (taskset -c, e.g. 2,3)")
    ap.add_argument("--course-pairs", type=int, default=3, help="runs of each grown course against the shipped one")
    ap.add_argument("--course-frames", type=int, default=6000, help="headless frames per run of each course")
    args = ap.parse_args()
    global FLOOR_SECONDS, GAME, TOOL
    FLOOR_SECONDS = args.floor_seconds
    if args.cpus:
        PIN.extend(["taskset", "-c", args.cpus])
    game, floor = os.path.join(args.bin, "tollimere"), os.path.join(args.bin, "bare_gl_bench")
    tool, nrbf = os.path.join(args.bin, "tollimere-tool"), os.path.join(args.bin, "nrbf_bench")
    GAME, TOOL = game, tool
    if not os.environ.get("DISPLAY"):
        sys.exit("bench: needs a display; ./dev bench starts one under Xvfb")
    env = dict(os.environ, LP_NUM_THREADS="2", vblank_mode="0")
    work = tempfile.mkdtemp(prefix="tollimere-bench-")
    try:
        # A fixed step: every run plays the same frames, so each state's mean rests on the same work
        # whatever the machine's speed (on real time a faster build reaches the goal later).
        window = ["--autoplay", "--uncapped", "--bench", "--dt", "0.0166667", "--width", "768", "--height", "1024",
                  "--seed", "1"]
        games, floors, fills, mem_game, mem_floor = [], [], [], [], []
        for i in range(args.pairs):
            out, _, _ = run([game, *window, "--frames", str(args.frames), "--save-dir", os.path.join(work, f"w{i}")], env)
            games.append(parse_game(out))
            mem_game.append(run([game, *window, "--frames", "600", "--save-dir", os.path.join(work, f"m{i}")], env)[2])
            out, _, _ = run([floor, "--benchmark_format=json", f"--benchmark_min_time={args.floor_seconds}", "--benchmark_filter=BM_BareGl300Cubes/real_time$"], env)
            floors.append(parse_floor(out))
            # The same cubes over a quad filling the screen: the game's fill, the floor of the goals.
            out, _, _ = run([floor, "--benchmark_format=json", f"--benchmark_min_time={args.floor_seconds}",
                             "--benchmark_filter=FillMatched"], env)
            fills.append(parse_floor(out))
            mem_floor.append(run([floor, "--benchmark_filter=iterations:570"], env)[2])
            print(f"pair {i + 1}/{args.pairs}: race {games[-1].get('race', {}).get('mean', 0):.2f} ms, "
                  f"floor {floors[-1]['mean']:.2f} ms, fill-matched {fills[-1]['mean']:.2f} ms", file=sys.stderr)

        def state(name, key):
            return med([g[name][key] for g in games if name in g])

        floor_mean, floor_p99 = med([f["mean"] for f in floors]), med([f["p99"] for f in floors])
        fill_mean, fill_p99 = med([f["mean"] for f in fills]), med([f["p99"] for f in fills])
        rows = [("window, every frame mean", f"{med([g['all']['mean'] for g in games]):.2f} ms (p99 {med([g['all']['p99'] for g in games]):.2f})",
                 f"{med([g['all']['mean'] for g in games]) / floor_mean:.2f}x floor"),
                ("window, race frame mean", f"{state('race', 'mean'):.2f} ms vs floor {floor_mean:.2f} ms",
                 f"{state('race', 'mean') / floor_mean:.2f}x"),
                ("window, race frame p99", f"{state('race', 'p99'):.2f} ms vs floor {floor_p99:.2f} ms",
                 f"{state('race', 'p99') / floor_p99:.2f}x")]
        # The goals: every state within 1.2x of the fill-matched floor, mean and p99.
        for name in ("race", "menu", "goal", "outcome"):
            for key, fill in (("mean", fill_mean), ("p99", fill_p99)):
                rows.append((f"window, {name} frame {key} (goal 1.2x fill-matched)",
                             f"{state(name, key):.2f} ms vs fill-matched floor {fill:.2f} ms",
                             f"{state(name, key) / fill:.2f}x"))
        # The driver's own count of the pixels' work, the same on every run: one run counts it.
        out, _, _ = run([game, *window, "--count-shading", "--frames", str(args.frames), "--save-dir",
                         os.path.join(work, "counted")], env)
        counted = parse_game(out)
        fill = floor_shading(floor, "FillMatched", env, work)
        for name in ("race", "menu", "goal", "outcome"):
            if "runs" in counted.get(name, {}):
                rows.append((f"window, {name} frame shader runs per pixel" + (" (goal 1.3)" if name == "race" else ""),
                             f"{counted[name]['runs']:.2f} (depth-passed samples {counted[name]['passed']:.2f})",
                             f"fill-matched floor {fill[0]:.2f} ({fill[1]:.2f})" if fill else ""))
        for name in ("menu", "goal", "outcome", "boot"):
            rows.append((f"window, {name} frame mean", f"{state(name, 'mean'):.2f} ms (p99 {state(name, 'p99'):.2f})",
                         f"{state(name, 'mean') / state('race', 'mean'):.2f}x race"))
        rows.append(("window, draw calls per frame", f"{med([g['draws'] for g in games]):.1f}", ""))
        rows.append(("window, first frame presented", f"{med([g['first'] for g in games]):.0f} ms vs floor "
                     f"{med([f['first'] for f in floors]):.0f} ms (display, window, context, one frame)", ""))
        rows.append(("window, peak memory 600 frames", f"{med(mem_game):.0f} MB vs floor {med(mem_floor):.0f} MB",
                     f"{med(mem_game) / med(mem_floor):.2f}x"))

        paused = sum(g["paused"] for g in games)
        if paused:
            print(f"bench: WARNING: {paused} of {len(games)} window runs were paused for some frames", file=sys.stderr)
            rows.append(("window runs paused", f"{paused} of {len(games)}", "WARNING: those frames measure a pause"))

        if args.course_pairs > 0:
            data = os.path.join(args.bin, "..", "data")
            content = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
            rows.extend(bench_courses.rows(sys.modules[__name__], data, content, work, env, window, args.course_pairs,
                                           args.course_frames))

        headless = [game, "--headless", "--autoplay", "--frames", str(args.headless_frames)]
        # Plain and traced runs in turn; the trace's cost from each pair's CPU seconds, which a
        # loaded machine disturbs less than wall time.
        plain, traced, costs = [], [], []
        for i in range(7):
            _, wall, use = run_usage([*headless, "--save-dir", os.path.join(work, f"h{i}")])
            _, wall_t, use_t = run_usage([*headless, "--save-dir", os.path.join(work, f"t{i}"),
                                          "--trace", os.path.join(work, "trace.jsonl")])
            plain.append(args.headless_frames / wall)
            traced.append(args.headless_frames / wall_t)
            costs.append((use_t.ru_utime + use_t.ru_stime) / (use.ru_utime + use.ru_stime) - 1)
        rows.append(("headless --autoplay, whole process", f"{med(plain):,.0f} frames/s", ""))
        rows.append(("headless --autoplay with --trace", f"{med(traced):,.0f} frames/s",
                     f"{med(costs):+.0%} CPU time"))

        if os.path.exists(nrbf):
            out, _, _ = run([nrbf, "--benchmark_format=json", "--benchmark_filter=BM_ReadLevelFile"])
            b = json.loads(out)["benchmarks"][0]
            rows.append(("level reader, nrbf_bench", f"{b['bytes_per_second'] / 1e6:,.0f} MB/s", ""))
        os.makedirs(os.path.join(work, "src"))
        sources = level_sources(os.path.join(work, "src"))
        big = os.path.join(work, "LevelDefs.bytes")
        run([tool, "levels", "build", "-o", big, *sources])
        small = os.path.join(work, "Small.bytes")
        run([tool, "levels", "build", "-o", small, sources[0]])
        size_mb = os.path.getsize(big) / 1e6
        _, wall_big, rss_big = run([tool, "levels", "stats", big])
        _, wall_small, rss_small = run([tool, "levels", "stats", small])
        rows.append((f"level reader, tollimere-tool levels stats ({size_mb:.1f} MB)",
                     f"{wall_big * 1000:.0f} ms, peak {rss_big:.1f} MB, {rss_big - rss_small:.1f} MB above a one-course "
                     f"file's {rss_small:.2f} MB",
                     f"{(rss_big - rss_small) / size_mb:.1f}x file"))
        rows.extend(mono_rows(tool, big, work, args.mono_runs))

        width = max(len(r[0]) for r in rows)
        for name, value, ratio in rows:
            print(f"{name:<{width}}  {value:<40} {ratio}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
