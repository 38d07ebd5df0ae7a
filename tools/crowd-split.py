"""Reads `perf script -F pid,tid,comm,ip,sym,dso` of a recording by tools/crowd.sh from the standard input, and the
address ranges of the scripts' compiled traces from the file named by the first argument.

A sample of the main thread goes by the innermost frame of its stack that is either the driver's (Mesa, its LLVM or the
code that Mesa compiles) or ours (the engine, the program, LuaJIT or a compiled trace): the driver never calls back
into ours. Code without a file that is no trace is Mesa's. A stack that could not be unwound beyond the C library or
the kernel is counted apart, as unknown."""
import collections
import re
import sys

DRIVER_FILES = re.compile(r"swrast_dri|libgallium|libLLVM|libglapi|libGLESv2|libEGL|libGLX|libgbm")
OUR_FILES = re.compile(r"libdavado|davado-scenario|libluajit")
HEAD = re.compile(r"^\s*(\S+)\s+(\d+)/(\d+)")
FRAME = re.compile(r"^\s+([0-9a-f]+)\s+(.*?)\s+\((.*)\)$")

traces = [tuple(int(word, 16) for word in line.split()) for line in open(sys.argv[1]) if line.strip()]


def is_compiled(dso):
    return dso.startswith("/tmp/perf-") or dso in ("[unknown]", "//anon")


def is_trace(ip):
    return any(low <= ip < high for low, high in traces)


def kind(frame):
    ip, _, dso = frame
    if DRIVER_FILES.search(dso):
        return "driver"
    if OUR_FILES.search(dso):
        return "ours"
    if is_compiled(dso):
        return "ours" if is_trace(ip) else "driver"
    return None


def name(frame):
    ip, sym, dso = frame
    if is_compiled(dso):
        return "[a compiled Lua trace]" if is_trace(ip) else "[Mesa's compiled code]"
    return sym if sym != "[unknown]" else f"[{dso.rsplit('/', 1)[-1]}]"


main = []
for block in sys.stdin.read().split("\n\n"):
    lines = [line for line in block.split("\n") if line.strip()]
    head = HEAD.match(lines[0]) if lines else None
    if not head or head.group(2) != head.group(3) or not head.group(1).startswith("davado-scen"):
        continue
    frames = [(int(m.group(1), 16), m.group(2), m.group(3)) for m in map(FRAME.match, lines[1:]) if m]
    main.append(frames)

split = collections.defaultdict(list)
for frames in main:
    split[next((found for found in map(kind, frames) if found), "unknown")].append(frames)
total = max(1, len(main))
print(f"main thread: {len(main)} samples: " +
      ", ".join(f"{key} {len(split[key])} ({100 * len(split[key]) / total:.1f} %)" for key in ("ours", "driver", "unknown")))


def show(title, counter, limit):
    print(f"\n{title}")
    for key, count in counter.most_common(limit):
        print(f"{100 * count / total:6.1f} %  {key[:160]}")


show("ours, by the function that ran (% of the main thread):",
     collections.Counter(name(frames[0]) for frames in split["ours"] if frames), 40)
inclusive = collections.Counter()
for frames in split["ours"]:
    inclusive.update({name(frame) for frame in frames})
show("ours, by every function on the stack (% of the main thread):", inclusive, 100)
show("the driver, entered from (% of the main thread):", collections.Counter(
    next((name(frame) for frame in frames if kind(frame) == "ours"), "?") for frames in split["driver"]), 30)
show("unknown, by the function that ran (% of the main thread):",
     collections.Counter(name(frames[0]) for frames in split["unknown"] if frames), 10)
