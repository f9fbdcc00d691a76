"""Courses for the bench that grow what the game must handle: the shipped stages with thirty
times the elements on the same length, and ten times as long at the same density. Each is a
data folder like the build's own, its level file built by the level tool from sources written
here, the rest linked to the build's."""
import glob
import json
import os
import subprocess
import sys

GOAL = (2, 0)  # the goal marker: an item of id 0, which ends the course


def _stages(content):
    paths = sorted(glob.glob(os.path.join(content, "levels", "stage_*.json")))
    return [json.load(open(p))["elements"] for p in paths]


def _moved(element, dz):
    e = dict(element, position=list(element["position"]))
    e["position"][2] = round(e["position"][2] + dz, 3)
    return e


def dense(elements, factor=30):
    """Each element but the goal `factor` times, the copies spread evenly along the course
    between its first element and a little before the goal (wrapping round)."""
    goal = [e for e in elements if (e["type"], e["id"]) == GOAL]
    rest = [e for e in elements if (e["type"], e["id"]) != GOAL]
    first = min(e["position"][2] for e in rest)
    span = max(e["position"][2] for e in goal) - 10.0 - first
    out = []
    for k in range(factor):
        for e in rest:
            z = first + (e["position"][2] - first + k * span / factor) % span
            out.append(_moved(e, z - e["position"][2]))
    return sorted(out, key=lambda e: e["position"][2]) + goal


def long(elements, factor=10):
    """The course played `factor` times end to end, one goal at the far end."""
    goal = [e for e in elements if (e["type"], e["id"]) == GOAL]
    rest = [e for e in elements if (e["type"], e["id"]) != GOAL]
    length = max(e["position"][2] for e in goal)
    out = [_moved(e, k * length) for k in range(factor) for e in rest]
    return out + [_moved(g, (factor - 1) * length) for g in goal]


def make(kind, content, data, tool, folder):
    """A data folder at `folder` whose stages are `kind` ("dense" or "long") of the shipped ones."""
    shape = {"dense": dense, "long": long}[kind]
    os.makedirs(os.path.join(folder, "src"), exist_ok=True)
    for name in os.listdir(data):
        if name != "LevelDefs.bytes" and not os.path.exists(os.path.join(folder, name)):
            os.symlink(os.path.abspath(os.path.join(data, name)), os.path.join(folder, name))
    sources = []
    for i, elements in enumerate(_stages(content)):
        path = os.path.join(folder, "src", f"stage_{i:02d}.json")
        with open(path, "w") as f:
            json.dump({"elements": shape(elements)}, f)
        sources.append(path)
    subprocess.run([tool, "levels", "build", "-o", os.path.join(folder, "LevelDefs.bytes"), *sources],
                   check=True, stdout=subprocess.DEVNULL)
    return folder


def rows(m, data, content, work, env, window, pairs, frames):
    """The courses' rows of the table: each grown course against the shipped one in alternating
    runs, headless by CPU time (which a busy machine disturbs less than wall time) and in the
    window by the race frame's own mean. `m` is the bench module (its runners and parsers)."""
    normal = os.path.abspath(data)
    dense_dir = make("dense", content, data, m.TOOL, os.path.join(work, "dense"))
    long_dir = make("long", content, data, m.TOOL, os.path.join(work, "long"))

    def headless(folder, n, i):
        cmd = [m.GAME, "--headless", "--autoplay", "--frames", str(n), "--seed", "1", "--dt", "0.0166667",
               "--save-dir", os.path.join(work, f"c{i}-{os.path.basename(folder)}-{n}")]
        _, wall, use = m.run_usage(cmd, dict(os.environ, TOLLIMERE_DATA_DIR=folder))
        return use.ru_utime + use.ru_stime, wall

    cpu = {"normal": [], "dense": [], "long": [], "normal30k": []}
    walls = {"long": [], "normal30k": []}
    races = []
    for i in range(pairs):
        for name, folder, n in (("normal", normal, frames), ("dense", dense_dir, frames),
                                ("normal30k", normal, 30000), ("long", long_dir, 30000)):
            c, w = headless(folder, n, i)
            cpu[name].append(c)
            if name in walls:
                walls[name].append(w)
        race = []
        for folder in (normal, long_dir):
            out, _, _ = m.run([m.GAME, *window, "--frames", "2400", "--save-dir", os.path.join(work, f"cw{i}-{len(race)}")],
                              dict(env, TOLLIMERE_DATA_DIR=folder))
            race.append(m.parse_game(out).get("race", {}).get("mean", float("nan")))
        races.append(race)
        print(f"courses {i + 1}/{pairs}: headless CPU normal {cpu['normal'][-1]:.2f} s, 30x elements "
              f"{cpu['dense'][-1]:.2f} s; race frame normal {race[0]:.2f} ms, 10x long {race[1]:.2f} ms",
              file=sys.stderr)
    med = m.med
    dense_x = med([d / n for d, n in zip(cpu["dense"], cpu["normal"])])
    fps = {k: med([30000 / c for c in cpu[k]]) for k in ("normal30k", "long")}
    wall_fps = {k: med([30000 / w for w in walls[k]]) for k in walls}
    long_x = med([n / lg for lg, n in zip(cpu["long"], cpu["normal30k"])])  # the long course's frames/s over the normal's
    race_x = med([lg / n for n, lg in races])
    return [
        (f"headless, 30x the elements ({frames} frames)",
         f"{med(cpu['dense']):.2f} s CPU vs {med(cpu['normal']):.2f} s", f"{dense_x:.1f}x (goal at most 30x)"),
        ("headless, a course 10x as long (30000 frames)",
         f"{fps['long']:,.0f} vs {fps['normal30k']:,.0f} frames per CPU second "
         f"(wall {wall_fps['long']:,.0f} vs {wall_fps['normal30k']:,.0f})", f"{long_x:.2f}x (goal at least 0.7x)"),
        ("window, race frame mean, a course 10x as long",
         f"{med([r[1] for r in races]):.2f} ms vs {med([r[0] for r in races]):.2f} ms", f"{race_x:.2f}x (goal at most 1.1x)"),
    ]
