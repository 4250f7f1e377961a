"""Production mode: an app packed with ``python -m mivo pack`` runs in the embedded interpreter of
the packed harbolt executable, started without arguments."""

import json
import os
import subprocess

import pytest
from conftest import APPS, python

from test_developer_mode import check_session


def pack(env, script, out, *options):
    result = subprocess.run([python(), "-m", "mivo", "pack", os.path.join(APPS, script), "--out", str(out),
                             *options], env=env, capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    return os.path.join(out, "harbolt")


@pytest.fixture
def production_env(env):
    # A packed app carries its own copy of the package: nothing from the source tree.
    env = dict(env)
    env.pop("PYTHONPATH")
    return env


def test_packed_app_runs_in_the_embedded_interpreter(spawn, env, production_env, tmp_path):
    out = tmp_path / "dist"
    exe = pack(env, "probe.py", out)
    assert os.path.isfile(out / "app" / "main.pyc")
    assert os.path.isfile(out / "app" / "__pypackages__" / "mivo" / "session.py")
    assert os.path.isfile(out / "app" / "__pypackages__" / "mivo" / "icons.json")
    window = spawn([exe], production_env, cwd=tmp_path)
    check_session(window, window)  # the app's own output reaches the executable's stdout
    session = window.report("session")
    assert session["argv"] == [""]
    data = session["env"]["MIVO_APP_STORAGE_DATA"]
    # The app's own directories, named after it ("probe", from the script's name).
    assert data == os.path.join(production_env["XDG_DATA_HOME"], "probe", "data") and session["cwd"] == data
    assert session["env"]["MIVO_PLATFORM"] == "linux"
    assert session["env"]["MIVO_ASSETS_DIR"] == str(out / "app" / "assets")
    console = session["env"]["MIVO_APP_CONSOLE"]
    assert console == os.path.join(production_env["XDG_CACHE_HOME"], "probe", "console.log")
    assert '"event": "done"' in open(console).read()


@pytest.mark.parametrize("how, code", [("0", 0), ("3", 3)])
def test_exit_code_of_the_app_is_the_exit_code_of_the_process(spawn, env, production_env, tmp_path, how, code):
    exe = pack(env, "exit_code.py", tmp_path / "dist")
    window = spawn([exe], {**production_env, "E2E_EXIT": how}, cwd=tmp_path)
    assert window.wait_exit() == code
    window.wait_line(f"^exit app: {how}$")


def test_failing_app_keeps_the_window_open_with_its_console(spawn, env, production_env, tmp_path):
    exe = pack(env, "exit_code.py", tmp_path / "dist")
    window = spawn([exe], {**production_env, "E2E_EXIT": "raise"}, cwd=tmp_path)
    window.wait_line(r"^RuntimeError: the app failed on purpose$", stream="stderr")
    console = os.path.join(production_env["XDG_CACHE_HOME"], "exit_code", "console.log")  # the app's name
    with pytest.raises(subprocess.TimeoutExpired):
        window.wait_exit(timeout=2)  # exit code 100: the error view stays
    assert "RuntimeError: the app failed on purpose" in open(console).read()


def test_settings_file_is_honoured(spawn, env, production_env, tmp_path):
    options = {"startup_message": "Starting the probe", "fade_out_duration": 0}
    exe = pack(env, "probe.py", tmp_path / "dist", "--hide-window-on-start",
               "--boot-screen-options", json.dumps(options))
    with open(tmp_path / "dist" / "harbolt.settings.json") as f:
        assert json.load(f) == {"app_name": "probe", "hide_window_on_start": True, "boot_screen_options": options}
    hidden = spawn([exe, "--debug"], production_env, cwd=tmp_path)
    hidden.wait_line(r"hideWindowOnStart:\s+true", stream="stderr")
    hidden.stop()
    # Without the file the built-in default holds: the window shows and the app runs.
    os.unlink(tmp_path / "dist" / "harbolt.settings.json")
    shown = spawn([exe, "--debug"], production_env, cwd=tmp_path)
    shown.wait_line(r"hideWindowOnStart:\s+false", stream="stderr")
    shown.report("done")


def test_pack_refuses_bad_options_clearly(env, tmp_path):
    result = subprocess.run([python(), "-m", "mivo", "pack", os.path.join(APPS, "probe.py"), "--out",
                             str(tmp_path / "d"), "--boot-screen-options", '{"startup_mesage": "typo"}'],
                            env=env, capture_output=True, text=True, timeout=60)
    assert result.returncode == 1 and "unknown boot screen option(s): startup_mesage" in result.stderr
