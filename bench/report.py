#!/usr/bin/env python3
"""Runs the benchmarks of a build made with -DTORVEX_BENCH=ON and prints one table.

usage: report.py <build dir>

Rows: each shipped thread table loaded, the look-up of its last designation, the material
table read, the torque charts of the coarse series and of Metric Coarse built (Google Benchmark, torvex_bench); the
chart window opened on it and rebuilt after a change of material, nut factor or series, each
until painted (torvex_chart_bench, offscreen); the joint analysis window opened new and on
Shigley's Example 8-5 from its joint file, and the example analysed and repainted after a
field typed and after a change of the main window's nut factor (torvex_analysis_window_bench,
offscreen); the value reader on a generated table of
100 000 records beside Python's csv module on the same file; start-up to the first shown
main window, the program's against a bare QMainWindow (and the same with one menu and one
label), all offscreen, median of 20 runs, with the peak memory of each; a batch of 10 000 bolts
through the command line, in memory (torvex_cli_bench) and as the built program runs it from a
file to a file (median of 5), and 100 000 random bolts beside a Python csv script doing the
same arithmetic (bench/batch_torque.py), with the batch's peak memory for 10 000 and 1 000 000
rows; two joint analyses, Shigley's Example 8-5 and a metric VDI 2230 cap screw
(tests/joints/vdi-b1.torvexjoint), through the engine and through the analyse command
(torvex_analysis_bench); the metric coarse series' chart beside the inch one.
"""
import csv
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

RECORDS = 100_000
STARTS = 20


def machine():
    model = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return f"{model}, {os.cpu_count()} CPUs (nproc {len(os.sched_getaffinity(0))})"


def write_table(path):
    """A thread table of RECORDS records in the shipped layout: count line, then one
    quoted designation and 21 plain decimals per line."""
    with open(path, "w", newline="") as f:
        f.write(f"{RECORDS}\n")
        for i in range(RECORDS):
            d = 0.06 + (i % 4000) * 0.001
            values = [d, 8 + i % 72] + [d * (0.5 + k * 0.021) for k in range(19)]
            f.write(f'"{i // 80}-{8 + i % 72} UN {i}",' + ",".join(f"{v:.4f}" for v in values) + "\n")


def python_csv(path, convert):
    """MB/s of csv.reader over the file, median of 5 runs; with convert, the 21 numbers of
    each record are turned into floats as the torvex reader does."""
    size = os.path.getsize(path)
    times = []
    for _ in range(5):
        start = time.perf_counter()
        with open(path, newline="") as f:
            rows = csv.reader(f)
            count = int(next(rows)[0])
            n = 0
            if convert:
                for row in rows:
                    name = row[0]
                    numbers = [float(v) for v in row[1:]]
                    n += 1
            else:
                for row in rows:
                    n += 1
        times.append(time.perf_counter() - start)
        assert n == count, (n, count)
    return size / statistics.median(times) / 1e6


def run_benchmarks(build, program, **env):
    """The medians of 5 repetitions of each benchmark of one program, by name."""
    out = subprocess.run([os.path.join(build, "bench", program), "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                         env=dict(os.environ, **env), check=True, capture_output=True, text=True).stdout
    results = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{b['run_name']}: {b.get('error_message')}")
        if b.get("aggregate_name") == "median":
            results[b["run_name"]] = b
    return results


def start_up(command):
    """Wall time from spawning the process to its exit after the first exposure, and its
    peak resident memory, for one start."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    start = time.perf_counter()
    p = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    elapsed = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{' '.join(command)} exited with {code}")
    return elapsed, usage.ru_maxrss / 1024.0  # ru_maxrss is in KiB on Linux


def start_ups(build):
    bare = os.path.join(build, "torvex_startup_bare")
    commands = {"torvex": [os.path.join(build, "torvex_startup")], "bare": [bare], "text": [bare, "--text"]}
    runs = {k: [] for k in commands}
    for c in commands.values():  # one start each to warm the caches
        start_up(c)
    for _ in range(STARTS):  # taking turns, so drift of the machine hits all alike
        for k, c in commands.items():
            runs[k].append(start_up(c))
    return {k: (statistics.median(t for t, _ in v), statistics.median(m for _, m in v)) for k, v in runs.items()}


BOLTS = 10_000


def batch_run(build):
    """Seconds the built program takes for `torvex batch` of BOLTS rows from a file to a file,
    median of 5; the names come from its own lists, as a script would take them, and only bolts
    that work out are kept (an error row would time a shorter path)."""
    program = os.path.join(build, "torvex")
    threads = subprocess.run([program, "threads"], check=True, capture_output=True, text=True).stdout.split("\n")[:-1]
    materials = subprocess.run([program, "materials"], check=True, capture_output=True, text=True).stdout.split("\n")[:-1]
    header = ["part", "thread", "material", "nut factor", "yield %"]
    candidates = [[f"P{i}", threads[i % len(threads)], materials[(i // 7) % len(materials)],
                   ["", "0.2", "0.15", "0.132"][i % 4], ["", "50", "40", "75"][(i // 4) % 4]]
                  for i in range(2 * BOLTS)]
    times = []
    with tempfile.TemporaryDirectory() as tmp:
        bolts, out = os.path.join(tmp, "bolts.csv"), os.path.join(tmp, "out.csv")
        with open(bolts, "w", newline="") as f:
            csv.writer(f).writerows([header] + candidates)
        subprocess.run([program, "batch", bolts, "--output", out], capture_output=True)
        with open(out, newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f))[1:]
        good = [c for c, r in zip(candidates, rows) if not r[-1]][:BOLTS]
        if len(good) < BOLTS:
            sys.exit(f"only {len(good)} of the candidate bolts work out")
        with open(bolts, "w", newline="") as f:
            csv.writer(f).writerows([header] + good)
        for _ in range(5):
            start = time.perf_counter()
            subprocess.run([program, "batch", bolts, "--output", out], check=True)
            times.append(time.perf_counter() - start)
    return statistics.median(times)


RANDOM_ROWS = 100_000
MEMORY_ROWS = (10_000, 1_000_000)


def random_batch(program, path, rows):
    """A batch of `rows` random bolts, written row by row (this process stays small): a thread of
    UNC, a material, a nut factor and a share of yield in per cent; the same rows on every run."""
    threads = subprocess.run([program, "threads", "--series", "UNC"], check=True, capture_output=True,
                             text=True).stdout.split("\n")[:-1]
    materials = subprocess.run([program, "materials"], check=True, capture_output=True, text=True).stdout.split("\n")[:-1]
    rng = random.Random(37)
    with open(path, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["thread", "material", "nut factor", "yield %"])
        for _ in range(rows):
            w.writerow([rng.choice(threads), rng.choice(materials), f"{rng.uniform(0.1, 0.3):.3f}", f"{rng.uniform(20, 90):.1f}"])


def measured(command, out):
    """Seconds and peak resident MB of one run with standard output to `out`. GNU time starts
    the command from a small process of its own, so the peak is the command's alone (a child
    of this process would count this process's memory in it)."""
    with open(out, "wb") as o:
        start = time.perf_counter()
        r = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=o, stderr=subprocess.PIPE, text=True)
        elapsed = time.perf_counter() - start
    if r.returncode not in (0, 1):  # 1: some random bolts cannot be worked out
        sys.exit(f"{' '.join(command)} ended with {r.returncode}: {r.stderr}")
    return elapsed, int(r.stderr.strip().split("\n")[-1]) / 1024.0


def batch_against_python(build):
    """`torvex batch` and bench/batch_torque.py (Python's csv module, the same arithmetic) on
    the same RANDOM_ROWS random bolts, median of 5 each, taking turns; and the batch's peak
    memory for each of MEMORY_ROWS rows, streamed to a file."""
    program = os.path.join(build, "torvex")
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "batch_torque.py")
    out = {}
    with tempfile.TemporaryDirectory() as tmp:
        bolts, result = os.path.join(tmp, "random.csv"), os.path.join(tmp, "out.csv")
        random_batch(program, bolts, RANDOM_ROWS)
        runs = {"torvex": [], "python": []}
        for _ in range(5):
            runs["torvex"].append(measured([program, "batch", bolts], result))
            runs["python"].append(measured(["python3", script, build, bolts, os.path.join(tmp, "py.csv")], result))
        for k, v in runs.items():
            out[k] = (statistics.median(t for t, _ in v), statistics.median(m for _, m in v))
        for rows in MEMORY_ROWS:
            random_batch(program, bolts, rows)
            out[rows] = measured([program, "batch", bolts], result)
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        table = os.path.join(tmp, "GENERATED.CSV")
        write_table(table)
        size_mb = os.path.getsize(table) / 1e6
        bench = run_benchmarks(build, "torvex_bench", TORVEX_BENCH_TABLE=table)
        csv_plain = python_csv(table, convert=False)
        csv_floats = python_csv(table, convert=True)
    bench.update(run_benchmarks(build, "torvex_chart_bench", QT_QPA_PLATFORM="offscreen"))
    bench.update(run_benchmarks(build, "torvex_help_bench", QT_QPA_PLATFORM="offscreen"))
    bench.update(run_benchmarks(build, "torvex_analysis_window_bench", QT_QPA_PLATFORM="offscreen"))
    bench.update(run_benchmarks(build, "torvex_cli_bench"))
    bench.update(run_benchmarks(build, "torvex_analysis_bench"))
    starts = start_ups(build)
    # After the start-ups: a child started later counts this process's own memory in its
    # peak (Linux keeps the high-water mark across exec), and the batch's rows grow it.
    batch_seconds = batch_run(build)
    against = batch_against_python(build)

    def us(name):
        b = bench[name]
        factor = {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
        return f"{b['real_time'] * factor:,.1f} µs"

    rows = []
    for i, series in enumerate(["DIMUNC.CSV", "DIMUNF.CSV", "DIMUNEF.CSV"], start=1):
        rows.append((f"load {bench[f'loadThreads/{i}']['label']}", us(f"loadThreads/{i}"), ""))
    for i in range(1, 4):
        rows.append((f"look up last, {bench[f'lookUpLastDesignation/{i}']['label']}", us(f"lookUpLastDesignation/{i}"), ""))
    rows.append((f"read {bench['readMaterials']['label']}", us("readMaterials"), ""))
    rows.append((f"torque chart of {bench['buildCoarseChart']['label']}, with its texts", us("buildCoarseChart"),
                 "one screen frame: 16,667 µs"))
    rows.append((f"torque chart of {bench['buildMetricCoarseChart']['label']}, with its texts, class 8.8 in MPa",
                 us("buildMetricCoarseChart"), "one screen frame: 16,667 µs"))
    rows.append((f"chart window opened, {bench['openChart']['label']}, painted", us("openChart"),
                 "one screen frame: 16,667 µs"))
    for i in range(3):
        name = f"rebuildAfter/{i}"
        rows.append((f"chart rebuilt and painted after a change of {bench[name]['label']}", us(name), ""))
    rows.append((f"chart window opened, DIMUNC.CSV of {bench['openLargeChart/iterations:3']['label']}, painted",
                 us("openLargeChart/iterations:3"), ""))
    rows.append((f"chart rebuilt and painted, {bench['rebuildLargeChart/iterations:5']['label']}",
                 us("rebuildLargeChart/iterations:5"), "goal: 100,000 µs"))
    for i in range(5):
        name = f"layOutHelp/{i}/iterations:3"
        rows.append((f"help laid out and painted, {bench[name]['label']}", us(name),
                     "the help's bounds keep it under 500,000 µs" if i else ""))
    rows.append(("joint analysis window opened, a new joint, painted", us("openWindow"), "one screen frame: 16,667 µs"))
    rows.append((f"joint analysis window opened, {bench['openWithJointFile']['label']}, analysed and painted",
                 us("openWithJointFile"), "one screen frame: 16,667 µs"))
    for i in range(2):
        name = f"changeAndRepaint/{i}"
        rows.append((f"joint analysed and repainted after {bench[name]['label']}", us(name), "one screen frame: 16,667 µs"))
    reader = bench["readerThroughput"]["bytes_per_second"] / 1e6
    rows.append((f"reader, {RECORDS:,} records ({size_mb:.1f} MB)", f"{reader:,.0f} MB/s",
                 f"Python csv: {csv_plain:,.0f} MB/s as text, {csv_floats:,.0f} MB/s with float()"))
    (t_prog, m_prog), (t_bare, m_bare), (t_text, m_text) = starts["torvex"], starts["bare"], starts["text"]
    rows.append((f"start-up to first shown window, median of {STARTS}", f"{t_prog * 1e3:.1f} ms",
                 f"bare QMainWindow: {t_bare * 1e3:.1f} ms, ratio {t_prog / t_bare:.2f}"))
    rows.append(("", "", f"with a menu and a label: {t_text * 1e3:.1f} ms, ratio {t_prog / t_text:.2f}"))
    rows.append(("peak memory at first shown window", f"{m_prog:.1f} MB",
                 f"bare QMainWindow: {m_bare:.1f} MB; with a menu and a label: {m_text:.1f} MB"))

    rows.append((f"torvex batch, {bench['batch10000']['label']}, in memory", us("batch10000"),
                 "asked for: within 1,000,000 µs"))
    rows.append((f"torvex batch, {BOLTS:,} rows, the program from file to file", f"{batch_seconds * 1e6:,.1f} µs",
                 "median of 5, start-up included"))
    (t_batch, m_batch), (t_py, m_py) = against["torvex"], against["python"]
    rows.append((f"torvex batch, {RANDOM_ROWS:,} random bolts, file to file", f"{t_batch * 1e6:,.1f} µs",
                 f"Python csv script: {t_py * 1e6:,.1f} µs, ratio {t_py / t_batch:.1f} (asked for: 10)"))
    rows.append((f"peak memory, those {RANDOM_ROWS:,} bolts", f"{m_batch:.1f} MB", f"Python csv script: {m_py:.1f} MB"))
    for n in MEMORY_ROWS:
        rows.append((f"peak memory, torvex batch of {n:,} random bolts", f"{against[n][1]:.1f} MB",
                     f"{against[n][0] * 1e6:,.1f} µs; flat in the rows"))

    for joint in (0, 1):
        name = f"analyseEngine/{joint}"
        rows.append((f"joint analysis, {bench[name]['label']}, engine only", us(name), "expected: under 1,000 µs"))
    for joint in (0, 1):
        for json_out in (0, 1):
            name = f"analyseCommand/{joint}/{json_out}"
            rows.append((f"torvex analyse, {bench[name]['label']}, files and tables read", us(name), ""))

    print(f"Machine: {machine()}")
    widths = [max(len(r[c]) for r in rows + [("what", "torvex", "beside it")]) for c in range(3)]
    line = f"| {{:<{widths[0]}}} | {{:>{widths[1]}}} | {{:<{widths[2]}}} |"
    print(line.format("what", "torvex", "beside it"))
    print(f"|{'-' * (widths[0] + 2)}|{'-' * (widths[1] + 1)}:|{'-' * (widths[2] + 2)}|")
    for r in rows:
        print(line.format(*r))


if __name__ == "__main__":
    main()
