"""Runs the libFuzzer targets built by the fuzz preset, each for a set time with a seed corpus
made from our own files, and reports executions and time per target. Any crash, leak, timeout or
sanitizer report fails the run; libFuzzer keeps the input that caused it under build/fuzz/artifacts.

    python3 tools/fuzz.py --seconds 300        # make fuzz: the long runs
    python3 tools/fuzz.py --seconds 3          # make test: a short run of each, so a regression fails CI
"""
import argparse
import concurrent.futures
import glob
import os
import re
import shutil
import sqlite3
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

# Target -> (seed file patterns under the repository, largest input in bytes).
TARGETS = {
    "scene": (["assets/scenes/Boot.json", "assets/scenes/Loading.json", "assets/scenes/Hub.json",
               "assets/scenes/Map1.json"], 200_000),
    "template": (["assets/resources/UI/*.json", "assets/resources/Enemies/*.json"], 100_000),
    "clip": (["assets/resources/**/*.anim"], 50_000),
    "material": (["assets/resources/**/*.mat"], 4_096),
    "sound": (["assets/resources/Sounds/UI/*.ogg"], 64_000),
    "sprite": (["assets/resources/UI/Icons/*.png", "assets/resources/UI/*.png"], 64_000),
    "driver": (["fuzz/seeds/driver/*.txt"], 4_096),
    "store": ([], 64_000),  # seeds made by store_seeds()
}


def store_seeds(folder):
    """Settings files as this version writes them, one with a later version's extra column and
    kind, and one left by a first start that was killed (an empty file)."""
    create = ("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
              " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')), value NOT NULL) WITHOUT ROWID")
    later = ("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL,"
             " changed INTEGER DEFAULT 0) WITHOUT ROWID")
    rows = [("Coins", "int", 1234), ("EStuffhead", "text", "IronHat"), ("Level1Stars", "int", 3)]
    for name, table, extra in [("ours.db", create, []), ("later.db", later, [("Volume", "real", 0.5)])]:
        path = os.path.join(folder, name)
        with sqlite3.connect(path) as db:
            db.execute(table)
            db.executemany("INSERT INTO settings (key, kind, value) VALUES (?, ?, ?)", rows + extra)
        db.close()
    open(os.path.join(folder, "empty.db"), "wb").close()


def seed_folder(build, target):
    """A fresh folder with copies of the target's seeds, named by their path in the repository."""
    folder = os.path.join(build, "seeds", target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    patterns, _ = TARGETS[target]
    # Every input that once crashed a target stays among its seeds, so each run tries it again.
    patterns = patterns + [f"fuzz/regressions/{target}/*"]
    for pattern in patterns:
        for path in glob.glob(os.path.join(ROOT, pattern), recursive=True):
            name = os.path.relpath(path, ROOT).replace(os.sep, "_")
            shutil.copyfile(path, os.path.join(folder, name))
    if target == "store":
        store_seeds(folder)
    if not os.listdir(folder):
        raise SystemExit(f"fuzz: no seeds for {target} (patterns {patterns})")
    return folder


def run(build, target, seconds):
    """Runs one target; returns (target, executions, seconds, failure text or None)."""
    binary = os.path.join(build, f"fuzz_{target}")
    if not os.path.isfile(binary):
        return target, 0, 0.0, f"{binary} is missing: build the fuzz preset first"
    corpus = os.path.join(build, "corpus", target)  # grows from run to run
    artifacts = os.path.join(build, "artifacts")
    os.makedirs(corpus, exist_ok=True)
    os.makedirs(artifacts, exist_ok=True)
    seeds = seed_folder(build, target)
    _, max_len = TARGETS[target]
    command = [binary, f"-max_total_time={seconds}", f"-max_len={max_len}", "-timeout=30",
               "-rss_limit_mb=3072", "-print_final_stats=1", f"-artifact_prefix={artifacts}/{target}-",
               corpus, seeds]
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0",
               UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1")
    done = subprocess.run(command, capture_output=True, text=True, errors="replace", env=env)
    runs = re.search(r"stat::number_of_executed_units:\s*(\d+)", done.stderr)
    took = re.search(r"Done \d+ runs in (\d+) second", done.stderr)
    failure = None
    if done.returncode != 0:
        tail = "\n".join(done.stderr.splitlines()[-40:])
        failure = f"exit status {done.returncode}\n{tail}"
    return target, int(runs.group(1)) if runs else 0, float(took.group(1)) if took else float(seconds), failure


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "fuzz"))
    parser.add_argument("--seconds", type=int, default=300, help="time per target")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="targets run at once")
    parser.add_argument("targets", nargs="*", default=list(TARGETS), help="targets to run (default: all)")
    args = parser.parse_args()
    unknown = [t for t in args.targets if t not in TARGETS]
    if unknown:
        raise SystemExit(f"fuzz: unknown target(s) {', '.join(unknown)}; the targets are {', '.join(TARGETS)}")

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda t: run(args.build, t, args.seconds), args.targets))
    print(f"{'target':<10} {'executions':>12} {'seconds':>8}  result")
    failed = 0
    for target, runs, seconds, failure in results:
        print(f"{target:<10} {runs:>12} {seconds:>8.0f}  {'ok' if not failure else 'FAILED'}")
        if failure:
            failed += 1
            print(failure, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
