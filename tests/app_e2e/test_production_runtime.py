"""The real harbolt executable in production mode: a packed program beside it runs on the embedded
interpreter, and its end decides the process's end or the error view."""
import json
import os
import py_compile
import shutil
import subprocess
import textwrap
import time

import pytest

from harbolt_process import DEADLINE, HARBOLT, wait_for_line



@pytest.fixture
def packed(tmp_path):
    """Lays out a production install of `source` in a temp dir and returns a runner for it.

    `name` goes into the settings file as the packer writes it; `root` puts the install in a
    directory of its own (the home directory stays the test's); `env` adds environment values."""

    def make(source, cache_dir="cache", name=None, root=None, env=None):
        root = tmp_path if root is None else root
        root.mkdir(exist_ok=True)
        shutil.copy(HARBOLT, root / "harbolt")
        (root / "app").mkdir()
        if source is not None:
            src = root / "main.py"
            src.write_text(textwrap.dedent(source))
            py_compile.compile(str(src), cfile=str(root / "app" / "main.pyc"), doraise=True)
        if name is not None:
            (root / "harbolt.settings.json").write_text(json.dumps({"app_name": name}))
        home = tmp_path / "home"
        full_env = dict(os.environ)
        full_env.update({
            "QT_QPA_PLATFORM": "offscreen",
            "HOME": str(home),
            "XDG_DATA_HOME": str(home / "data"),
            "XDG_CACHE_HOME": str(home / cache_dir),
            "XDG_RUNTIME_DIR": str(tmp_path),
        })
        full_env.pop("PYTHONPATH", None)
        full_env.update(env or {})
        return subprocess.Popen([str(root / "harbolt"), "--debug"], env=full_env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, cwd=root)

    return make




def console_log(proc, cache_dir="cache"):
    return os.path.join(os.path.dirname(proc.args[0]), "home", cache_dir, "harbolt", "console.log")


@pytest.mark.parametrize("source, code", [
    ("print('hello')", 0),
    ("import sys\nsys.exit(3)", 3),
    ("raise SystemExit(5)", 5),
    ("import sys\nsys.exit('fatal: no config')", 1),
    # Beyond the int range: a failure (-1), never success nor the error screen by truncation.
    ("raise SystemExit(2**32)", 255),
    ("raise SystemExit(2**32 + 100)", 255),
    ("import sys\nsys.stdout.write('x' * 5_000_000 + '\\n')\nsys.stdout.buffer.write(bytes(range(256)))", 0),
    # Exits while its packets are still on their way to the window.
    ("import os, lumo_bridge\nfor i in range(1000):\n    lumo_bridge.send_bytes(int(os.environ['MIVO_LUMO_BRIDGE_PORT']), b'\\x00\\x92\\x07\\x81\\xa4text\\xa1x')\nraise SystemExit(0)", 0),
])
def test_exit_codes_end_the_process(packed, source, code):
    proc = packed(source)
    out, err = proc.communicate(timeout=DEADLINE)
    assert proc.returncode == code, err.decode()


@pytest.mark.parametrize("cache_dir", ["cache", 'ca"che \\ grüße'])
def test_output_goes_to_the_console_log_and_whole_lines_to_stdout(packed, cache_dir):
    proc = packed(cache_dir=cache_dir, source="""
        import sys
        print('first line')
        sys.stdout.write('partial')
        sys.stdout.write(' then whole\\n\\n')
        print('to stderr', file=sys.stderr)
    """)
    out, err = proc.communicate(timeout=DEADLINE)
    assert proc.returncode == 0
    assert out.decode().splitlines() == ["first line", "partial then whole"]  # no empty lines forwarded
    with open(console_log(proc, cache_dir), encoding="utf-8") as f:
        assert f.read() == "first line\npartial then whole\n\nto stderr\n"


@pytest.mark.parametrize("source, expected", [
    ("raise RuntimeError('boom')", "RuntimeError: boom"),
    ("print('my console text')\nimport sys\nsys.exit(100)", "my console text"),
    (None, "ImportError: module 'main' not found"),
])
def test_error_end_keeps_the_window_with_the_console_text(packed, source, expected):
    proc = packed(source)
    try:
        seen = wait_for_line(proc.stderr, "Boot status: startingUp: ")
        # The status line carries the whole console text; read on until the expected part shows.
        if expected not in seen:
            seen += wait_for_line(proc.stderr, expected)
        assert expected in seen
        assert proc.poll() is None  # still running: the window shows the error
    finally:
        proc.kill()
        proc.wait()


def test_a_program_that_answers_the_registration_makes_the_session_ready(packed):
    proc = packed("""
        import os, threading, msgpack, lumo_bridge
        port = int(os.environ["MIVO_LUMO_BRIDGE_PORT"])
        done = threading.Event()
        def on_packet(data):
            action, payload = msgpack.unpackb(data[1:], raw=False)
            if action == 1:
                reply = [1, {"session_id": "s1", "page_patch": {"title": "Hi"}, "error": ""}]
                lumo_bridge.send_bytes(port, b"\\x00" + msgpack.packb(reply, use_bin_type=True))
        lumo_bridge.set_receive_handler(port, on_packet)
        done.wait()
    """)
    try:
        wait_for_line(proc.stderr, "Boot status: startingUp ready")
        assert proc.poll() is None
    finally:
        proc.kill()
        proc.wait()


def test_an_error_end_after_the_page_was_ready_shows_the_error_view(packed, tmp_path):
    go = tmp_path / "go"
    proc = packed(f"""
        import os, sys, time, msgpack, lumo_bridge
        port = int(os.environ["MIVO_LUMO_BRIDGE_PORT"])
        def on_packet(data):
            action, payload = msgpack.unpackb(data[1:], raw=False)
            if action == 1:
                reply = [1, {{"session_id": "s1", "page_patch": {{"title": "Hi"}}, "error": ""}}]
                lumo_bridge.send_bytes(port, b"\\x00" + msgpack.packb(reply, use_bin_type=True))
        lumo_bridge.set_receive_handler(port, on_packet)
        # Waits for the test's word that the page was shown (a poll with a deadline).
        end = time.monotonic() + 60
        while not os.path.exists({str(go)!r}) and time.monotonic() < end:
            time.sleep(0.02)
        print("lost the database")
        sys.exit(100)
    """)
    try:
        wait_for_line(proc.stderr, "Boot overlay: hidden")
        go.touch()
        # The overlay comes back for the error status.
        wait_for_line(proc.stderr, "Boot overlay: shown")
        wait_for_line(proc.stderr, "Boot status: startingUp: lost the database")
        assert proc.poll() is None
    finally:
        proc.kill()
        proc.wait()


# ---- each packed app has directories of its own ----------------------------------------------------

def test_packed_apps_keep_their_data_and_console_apart(packed, tmp_path):
    # Two apps in one home directory, running at once: each writes into its own data directory and
    # console log, named after the app; neither sees the other's.
    go = tmp_path / "go"
    source = f"""
        import os, sys, time
        name = os.path.basename(os.path.dirname(os.environ["MIVO_APP_STORAGE_DATA"]))
        with open("note.txt", "w") as f:  # the data directory is the current directory
            f.write(name)
        print("console of", name)
        end = time.monotonic() + 60
        while not os.path.exists({str(go)!r}) and time.monotonic() < end:
            time.sleep(0.02)
        print("data", os.getcwd(), sorted(os.listdir(".")))
        print("console", os.environ["MIVO_APP_CONSOLE"])
    """
    procs = {name: packed(source, name=name, root=tmp_path / name) for name in ("notes", "todo")}
    for proc in procs.values():
        wait_for_line(proc.stdout, "console of")
    go.touch()
    home = tmp_path / "home"
    for name, proc in procs.items():
        out, err = proc.communicate(timeout=DEADLINE)
        assert proc.returncode == 0, err.decode()
        data = home / "data" / name / "data"
        console = home / "cache" / name / "console.log"
        assert f"data {data} ['note.txt']" in out.decode()
        assert f"console {console}" in out.decode()
        assert (data / "note.txt").read_text() == name
        text = console.read_text()
        assert f"console of {name}" in text and "console of " + ({"notes", "todo"} - {name}).pop() not in text


def test_a_layout_without_a_name_uses_the_default_directories(packed, tmp_path):
    proc = packed("import os\nprint(os.environ['MIVO_APP_STORAGE_DATA'])")
    out, err = proc.communicate(timeout=DEADLINE)
    assert proc.returncode == 0, err.decode()
    assert out.decode().strip() == str(tmp_path / "home" / "data" / "harbolt" / "data")


# ---- the executable as the program's Python ---------------------------------------------------------

@pytest.mark.parametrize("args, stdin, code, output", [
    (["-c", "import sys; print('c', sys.argv[1:]); sys.exit(7)", "a b"], None, 7, "c ['a b']\n"),
    (["-B", "-s", "-c", "import sys; print(sys.flags.dont_write_bytecode, sys.flags.no_user_site)"], None, 0,
     "1 1\n"),
    (["-E", "-s", "-c", "raise SystemExit('fatal')"], None, 1, ""),
    (["-m", "json.tool"], '{"a": 1}', 0, '{\n    "a": 1\n}\n'),
    (["-"], "print(6 * 7)", 0, "42\n"),
    (["SCRIPT", "x"], None, 0, "script ['x'] True\n"),
    (["-c", "import lumo_bridge; print(lumo_bridge.send_bytes(1, b'x'))"], None, 0, "False\n"),
])
def test_an_interpreter_command_line_runs_without_a_window(tmp_path, args, stdin, code, output):
    script = tmp_path / "job.py"
    script.write_text("import sys\nprint('script', sys.argv[1:], sys.argv[0].endswith('job.py'))\n")
    args = [str(script) if a == "SCRIPT" else a for a in args]
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["HOME"] = str(tmp_path / "home")
    result = subprocess.run([os.path.abspath(HARBOLT), *args], input=stdin, capture_output=True, text=True,
                            env=env, timeout=DEADLINE, cwd=tmp_path)
    assert (result.returncode, result.stdout) == (code, output), result.stderr
    assert not (tmp_path / "home").exists(), "no start-up of the window: no directories made"


def test_the_program_starts_python_children_through_sys_executable(packed):
    proc = packed("""
        import concurrent.futures, multiprocessing, os, subprocess, sys, traceback


        def square(x):
            return x * x


        if __name__ == "__main__":
            try:
                assert os.path.basename(sys.executable) == "harbolt", sys.executable
                child = subprocess.run([sys.executable, "-c", "import sys; print('child', sys.argv)"],
                                       capture_output=True, text=True, timeout=60)
                print("subprocess", child.returncode, child.stdout.strip())
                for method in ("spawn", "forkserver", "fork"):
                    with multiprocessing.get_context(method).Pool(2) as pool:
                        print(method, pool.map(square, range(6)))
                with concurrent.futures.ProcessPoolExecutor(2, mp_context=multiprocessing.get_context("spawn")) as ex:
                    print("executor", list(ex.map(square, [7, 8])))
            except BaseException:
                traceback.print_exc()
                sys.exit(3)
    """)
    out, err = proc.communicate(timeout=DEADLINE * 2)
    assert proc.returncode == 0, out.decode() + err.decode()
    lines = out.decode().splitlines()
    assert "subprocess 0 child ['-c']" in lines
    for method in ("spawn", "forkserver", "fork"):
        assert f"{method} [0, 1, 4, 9, 16, 25]" in lines
    assert "executor [49, 64]" in lines


# ---- a program that cannot start shows why --------------------------------------------------------

@pytest.mark.parametrize("setup, env, expected", [
    # The cache directory cannot be made (a file stands where it should be): start-up fails.
    ("cache-file", {}, "Boot status: preparing: Cannot create the cache directory"),
    # The console log cannot be written: the program is not started, the error shows.
    ("log-dir", {}, "Boot status: startingUp: Cannot write the console log"),
    # The bootstrap fails before it guards the program (an exit port that is no number).
    (None, {"MIVO_LUMO_BRIDGE_EXIT_PORT": "not-a-port"}, "ValueError: invalid literal for int()"),
])
def test_a_program_that_cannot_start_reaches_the_error_view(packed, tmp_path, setup, env, expected):
    home = tmp_path / "home"
    if setup == "cache-file":
        home.mkdir()
        (home / "cache").write_text("not a directory")
    elif setup == "log-dir":
        (home / "cache" / "harbolt" / "console.log").mkdir(parents=True)
    proc = packed("print('never runs')", env=env)
    try:
        seen = wait_for_line(proc.stderr, "Boot status: " + ("preparing" if setup == "cache-file" else "startingUp") + ": ")
        if expected not in seen:
            seen += wait_for_line(proc.stderr, expected)
        assert expected in seen
        if setup == "log-dir":
            # The session starts too (it connects to the bridge); its first status must not
            # write over the error, whichever comes first.
            if "Connecting to Mivo backend" not in seen:
                seen += wait_for_line(proc.stderr, "Connecting to Mivo backend")
            statuses = [line for line in seen.splitlines() if "Boot status: " in line]
            assert expected in statuses[-1], statuses
        assert proc.poll() is None  # the window stays with the error view
    finally:
        proc.kill()
        out, _ = proc.communicate()
    assert b"never runs" not in out
