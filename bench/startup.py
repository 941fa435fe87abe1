#!/usr/bin/python3
"""Start-up time and memory of Квалон beside reference programs, in one run.

Everything the issue of start-up speed names, side by side in one run:

  window   kvalon's time to its window mapped and its memory, against a bare
           Qt window with as many widgets
  wine     (--wine) kvalon.exe's time to its window mapped under Wine
           against a minimal static Win32 window program built here (one
           wineserver for all runs, a warm-up first)
  cli      (--cli) kvalon-cli's `--version` against /bin/true and its
           `convert 2 bar mmHg` against GNU units' `units -1 '2 bar' mmHg`
           (Debian's package "units"), medians of hyperfine runs

For each program the script starts it on a private Xvfb server and takes the
time from just before exec until the X server reports the MapNotify of its
first top-level window (python3-xlib, SubstructureNotifyMask on the root), then
the resident memory (VmRSS, and Pss from smaps_rollup) once the window has been
up for a moment. A private D-Bus session bus stands in for the desktop's. The
programs:

  kvalon       the built binary, copied into a temporary directory
  bare-qt      a bare Qt 6 window with about as many widgets, built here
  speedcrunch  Debian's speedcrunch       } only with --peers, when
  convertall   Debian's convertall        } installed
  qalculate    Debian's qalculate-gtk     }

Goals checked: kvalon at most 1.05x the bare window's time and 1.1x its
resident memory (at most half of SpeedCrunch's time with --peers);
kvalon.exe at most 2x the minimal Win32 window under Wine; kvalon-cli's
--version at most 1.2x /bin/true, its convert at most 0.5x GNU units.

Usage: bench/startup.py path/to/kvalon [--cli path/to/kvalon-cli]
                        [--wine path/to/kvalon.exe] [--runs N] [--display :N] [--peers]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

BARE_QT_SOURCE = r"""
// A bare Qt 6 main window with roughly the widgets of Квалон's: a menu bar,
// a tab widget, eleven group boxes with edits, labels, lists and buttons, a
// link-like button and two hidden child windows with a text field each.
#include <QtWidgets>

int main(int argc, char** argv) {
  QApplication::setStyle("Windows");
  QApplication app(argc, argv);
  QMainWindow window;
  window.move(100, 100);
  window.setFixedSize(464, 322);
  window.menuBar()->addAction("About");
  window.menuBar()->addAction("Licence");
  auto* client = new QWidget;
  window.setCentralWidget(client);
  auto* tabs = new QTabWidget(client);
  tabs->setGeometry(6, 4, 452, 292);
  for (const char* name : {"One", "Two", "Three", "Four"}) tabs->addTab(new QWidget, name);
  (new QPushButton("Link", client))->setGeometry(230, 45, 220, 42);
  const int rows[] = {0, 6, 6, 0, 5, 0, 6, 6, 6, 0, 0};
  for (int rowCount : rows) {
    auto* box = new QGroupBox("Panel", client);
    box->setGeometry(13, 89, 211, 200);
    if (rowCount == 0) {  // an input panel: edit, list, hidden list
      (new QLineEdit("0", box))->setGeometry(4, 19, 50, 24);
      auto* combo = new QComboBox(box);
      combo->addItems({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
      combo->setGeometry(55, 19, 150, 21);
      (new QListWidget(box))->setGeometry(10, 325, 165, 175);
    }
    for (int i = 0; i < rowCount; ++i) {
      (new QLineEdit("0", box))->setGeometry(10, 20 + 30 * i, 130, 20);
      (new QLabel("unit", box))->setGeometry(150, 25 + 30 * i, 40, 17);
    }
  }
  auto* calculator = new QGroupBox("Calculator", client);
  calculator->setGeometry(228, 89, 220, 200);
  (new QLineEdit("0", calculator))->setGeometry(10, 45, 193, 25);
  (new QLabel("0", calculator))->setGeometry(10, 19, 193, 25);
  for (int i = 0; i < 17; ++i)
    (new QPushButton(QString::number(i), calculator))->setGeometry(10 + 50 * (i % 4), 72 + 23 * (i / 4), 46, 22);
  for (int i = 0; i < 2; ++i) {
    auto* child = new QMainWindow(&window);
    child->setCentralWidget(new QPlainTextEdit(QString(3000, QChar('x'))));
  }
  window.show();
  return app.exec();
}
"""


MINIMAL_WIN32_SOURCE = r"""
// The least a Win32 window program does: register a class, make a window,
// show it, run the message loop.
#include <windows.h>

static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, w, l);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSW type{};
  type.lpfnWndProc = Procedure;
  type.hInstance = instance;
  type.hCursor = LoadCursor(nullptr, IDC_ARROW);
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = L"Minimal";
  RegisterClassW(&type);
  HWND window = CreateWindowW(L"Minimal", L"Minimal", WS_OVERLAPPEDWINDOW, 100, 100, 470, 354,
                              nullptr, nullptr, instance, nullptr);
  ShowWindow(window, show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
"""


def build_minimal_win32(work):
    source = os.path.join(work, "minimal.cpp")
    with open(source, "w") as f:
        f.write(MINIMAL_WIN32_SOURCE)
    binary = os.path.join(work, "minimal.exe")
    subprocess.check_call(["x86_64-w64-mingw32-g++-posix", "-O2", "-municode", "-mwindows", "-static",
                           source, "-o", binary])
    return binary


def under_wine(args, display_name, env, work):
    """kvalon.exe (and an earlier one) against the minimal window, one
    wineserver for every run."""
    if not shutil.which("wine") or not shutil.which("x86_64-w64-mingw32-g++-posix"):
        print("wine: needs wine and g++-mingw-w64-x86-64, left out")
        return
    prefix = os.path.join(work, "wineprefix")
    wine_env = dict(env, WINEPREFIX=prefix, WINEDEBUG="-all")
    subprocess.run(["wineboot", "-i"], env=wine_env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    server = subprocess.Popen(["wineserver", "-p", "-f"], env=wine_env)
    try:
        programs = [("minimal", build_minimal_win32(work))]
        for name, exe in (("kvalon.exe", args.wine), ("before.exe", args.wine_before)):
            if exe:
                folder = os.path.join(work, name + ".d")
                os.makedirs(folder)
                shutil.copy(exe, os.path.join(folder, "kvalon.exe"))
                programs.append((name, os.path.join(folder, "kvalon.exe")))
        for name, exe in programs:  # the warm-up
            measure(["wine", exe], display_name, os.path.dirname(exe), wine_env, 0.2)
        runs = {name: [] for name, _ in programs}
        for _ in range(args.wine_runs):
            for name, exe in programs:
                run = measure(["wine", exe], display_name, os.path.dirname(exe), wine_env, 0.2)
                if run is not None:
                    runs[name].append(run[0])
        print(f"\n{'under Wine':<12} {'map ms (median)':>16}")
        medians = {name: statistics.median(r) for name, r in runs.items() if r}
        for name, ms in medians.items():
            print(f"{name:<12} {ms:>16.1f}")
        print()
        if "kvalon.exe" in medians and "minimal" in medians:
            goal("kvalon.exe vs minimal Win32", medians["kvalon.exe"] / medians["minimal"], 2.0)
        if "before.exe" in medians and "minimal" in medians:
            print(f"{'  before: vs minimal':<28} {medians['before.exe'] / medians['minimal']:.2f}x")
    finally:
        subprocess.run(["wineserver", "-k"], env=wine_env, stderr=subprocess.DEVNULL)
        server.wait()


def start_xvfb(number=None):
    if number:
        server = subprocess.Popen(
            ["Xvfb", number, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            try:
                display.Display(number).close()
                return server, number
            except Exception:
                time.sleep(0.1)
        raise RuntimeError("Xvfb did not start on " + number)
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def start_session_bus():
    """A private D-Bus session bus, as every desktop session has one; without
    it each Qt or GTK program would spawn its own through X11 autolaunch."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return bus, bus.stdout.readline().strip()


def build_bare_qt(work):
    source = os.path.join(work, "bare.cpp")
    with open(source, "w") as f:
        f.write(BARE_QT_SOURCE)
    flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "Qt6Widgets"], text=True).split()
    binary = os.path.join(work, "bare-qt")
    subprocess.check_call(["g++", "-std=c++17", "-O2", "-fPIC", source, "-o", binary] + flags)
    return binary


def resident_kib(pid):
    rss = pss = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    pss = int(line.split()[1])
    except OSError:
        pass
    return rss, pss


def measure(command, display_name, cwd, env, settle):
    """Milliseconds from exec to the first top-level MapNotify, and memory."""
    dpy = display.Display(display_name)
    root = dpy.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    dpy.sync()
    start = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    deadline = start + 60
    while mapped is None and time.monotonic() < deadline:
        if dpy.pending_events() == 0:
            time.sleep(0.0005)
            continue
        event = dpy.next_event()
        if event.type != X.MapNotify or event.event != root or event.override:
            continue
        geometry = event.window.get_geometry()
        if geometry.width >= 100 and geometry.height >= 100:
            mapped = time.monotonic()
    memory = (0, 0)
    if mapped is not None:
        time.sleep(settle)
        if process.poll() is None:
            memory = resident_kib(process.pid)
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    dpy.close()
    if mapped is None:
        return None
    return (mapped - start) * 1000.0, memory[0], memory[1]


def median_ms(commands, runs):
    """Median wall times (ms) of whole processes, measured side by side by
    hyperfine (no shell in between)."""
    out = tempfile.mktemp(suffix=".json")
    arguments = ["hyperfine", "-N", "--warmup", "20", "--runs", str(runs), "--export-json", out]
    for name, command in commands:
        arguments += ["-n", name, command]
    subprocess.run(arguments, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as f:
        results = json.load(f)["results"]
    os.remove(out)
    return {r["command"]: r["median"] * 1000.0 for r in results}


def goal(label, ratio, limit):
    print(f"{label:<28} {ratio:.2f}x (goal <= {limit:.2f}x) {'met' if ratio <= limit else 'MISSED'}")


def command_line(cli, runs, before=None):
    if not shutil.which("hyperfine") or not shutil.which("units"):
        print("cli: needs hyperfine and units (apt-get install hyperfine units), left out")
        return
    times = median_ms([("true", "/bin/true"),
                       ("version", f"{cli} --version"),
                       ("convert", f"{cli} convert 2 bar mmHg"),
                       ("units", "units -1 '2 bar' mmHg")]
                      + ([("version-before", f"{before} --version"),
                          ("convert-before", f"{before} convert 2 bar mmHg")] if before else []),
                      runs)
    print(f"\n{'process':<12} {'ms (median)':>12}")
    for name, ms in times.items():
        print(f"{name:<12} {ms:>12.2f}")
    print()
    goal("kvalon-cli --version / true", times["version"] / times["true"], 1.2)
    goal("kvalon-cli convert / units", times["convert"] / times["units"], 0.5)
    if before:
        print(f"{'  before: --version / true':<28} {times['version-before'] / times['true']:.2f}x")
        print(f"{'  before: convert / units':<28} {times['convert-before'] / times['units']:.2f}x")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kvalon", help="the built kvalon binary")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--settle", type=float, default=1.0, help="seconds before reading memory")
    parser.add_argument("--cli", help="the built kvalon-cli: time it against /bin/true and GNU units")
    parser.add_argument("--cli-runs", type=int, default=300)
    parser.add_argument("--before", help="an earlier kvalon, measured in the same run (copied too)")
    parser.add_argument("--cli-before", help="an earlier kvalon-cli, measured in the same run")
    parser.add_argument("--wine", help="the built kvalon.exe: time it under Wine")
    parser.add_argument("--wine-before", help="an earlier kvalon.exe, measured in the same run")
    parser.add_argument("--wine-runs", type=int, default=7)
    parser.add_argument("--display", help="the X display to start Xvfb on (default: a free one)")
    parser.add_argument("--peers", action="store_true", help="also time the peer programs installed")
    args = parser.parse_args()
    subprocess.run(["sh", "-c", "date -u '+%Y-%m-%d %H:%M UTC'; lscpu | grep 'Model name'"])
    if args.cli:
        command_line(os.path.abspath(args.cli), args.cli_runs,
                     os.path.abspath(args.cli_before) if args.cli_before else None)

    work = tempfile.mkdtemp(prefix="kvalon-startup-")
    server = bus = None
    try:
        server, display_name = start_xvfb(args.display)
        bus, bus_address = start_session_bus()
        home = os.path.join(work, "home")
        os.makedirs(home)
        env = dict(os.environ, DISPLAY=display_name, HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"), QT_QPA_PLATFORM="xcb",
                   DBUS_SESSION_BUS_ADDRESS=bus_address)
        env.pop("WAYLAND_DISPLAY", None)
        kvalon_dir = os.path.join(work, "kvalon")
        os.makedirs(kvalon_dir)
        kvalon = os.path.join(kvalon_dir, "kvalon")
        shutil.copy(args.kvalon, kvalon)
        programs = [("kvalon", [kvalon]), ("bare-qt", [build_bare_qt(work)])]
        if args.before:
            before_dir = os.path.join(work, "kvalon-before")
            os.makedirs(before_dir)
            shutil.copy(args.before, os.path.join(before_dir, "kvalon"))
            programs.append(("before", [os.path.join(before_dir, "kvalon")]))
        peers = (("speedcrunch", "speedcrunch"), ("convertall", "convertall"),
                 ("qalculate", "qalculate-gtk")) if args.peers else ()
        for name, binary in peers:
            path = shutil.which(binary)
            if path:
                programs.append((name, [path]))
            else:
                print(f"{name}: not installed (apt-get install {binary}), left out")

        # Round by round, each program once a round, so that what else the
        # machine does falls on all of them alike.
        def place(name, command):
            return os.path.dirname(command[0]) if name in ("kvalon", "before") else work
        for name, command in programs:
            measure(command, display_name, place(name, command), env, 0.2)  # warm the file cache
        runs = {name: [] for name, _ in programs}
        for _ in range(args.runs):
            for name, command in programs:
                run = measure(command, display_name, place(name, command), env, args.settle)
                if run is not None:
                    runs[name].append(run)
        results = {}
        for name, measured in runs.items():
            if not measured:
                print(f"{name}: no window appeared")
                continue
            results[name] = (statistics.median(r[0] for r in measured),
                             statistics.median(r[1] for r in measured),
                             statistics.median(r[2] for r in measured), min(r[0] for r in measured))

        print(f"\n{'program':<12} {'map ms (median)':>16} {'map ms (best)':>14} {'RSS KiB':>9} {'PSS KiB':>9}")
        for name, (ms, rss, pss, best) in results.items():
            print(f"{name:<12} {ms:>16.1f} {best:>14.1f} {rss:>9} {pss:>9}")

        if "kvalon" in results:
            ms, rss, pss, _ = results["kvalon"]
            print()
            if "bare-qt" in results:
                goal("time vs bare Qt window", ms / results["bare-qt"][0], 1.05)
                goal("RSS vs bare Qt window", rss / results["bare-qt"][1], 1.1)
                if "before" in results:
                    print(f"{'  before: time vs bare':<28} {results['before'][0] / results['bare-qt'][0]:.2f}x")
                    print(f"{'  before: RSS vs bare':<28} {results['before'][1] / results['bare-qt'][1]:.2f}x")
            if "speedcrunch" in results:
                goal("time vs SpeedCrunch", ms / results["speedcrunch"][0], 0.5)
        if args.wine:
            under_wine(args, display_name, env, work)
    finally:
        if bus is not None:
            bus.terminate()
            bus.wait()
        if server is not None:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
