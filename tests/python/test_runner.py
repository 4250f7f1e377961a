"""The developer runner's pieces and the packer, without a window."""

import asyncio
import importlib.util
import json
import os
import pathlib
import queue

import pytest
from fake_client import FakeClient
from server_thread import ServerThread

import mivo
from mivo import messages
from mivo.packer import SETTINGS_FILE, pack
from mivo.runner import HarboltNotFound, display_problem, find_harbolt
from mivo.runtime import _screenshot_then_stop


@pytest.mark.parametrize("environ, problem", [
    ({}, True),
    ({"DISPLAY": ":0"}, False),
    ({"WAYLAND_DISPLAY": "wayland-0"}, False),
    ({"QT_QPA_PLATFORM": "offscreen"}, False),
])
def test_display_problem_names_both_ways_out(environ, problem):
    text = display_problem(environ)
    assert (text is not None) == problem
    if problem:
        assert "xvfb-run -a" in text and "QT_QPA_PLATFORM=offscreen" in text


def test_a_named_executable_that_is_missing_is_reported_not_replaced(tmp_path, monkeypatch):
    # Even with a built executable elsewhere, what the user named wins, or fails.
    monkeypatch.setenv("MIVO_HARBOLT", str(tmp_path / "nothing"))
    with pytest.raises(HarboltNotFound, match=r"^MIVO_HARBOLT=.*nothing is not an executable file"):
        find_harbolt()
    with pytest.raises(HarboltNotFound, match=r"other is not an executable file"):
        find_harbolt(str(tmp_path / "other"))
    assert find_harbolt(required=False) is None


def test_screenshot_waits_for_main_then_saves_and_stops(tmp_path):
    done = queue.Queue()
    path = tmp_path / "shot.png"

    async def main(page):
        await asyncio.sleep(0)
        page.add(mivo.Text("drawn"))

    def on_session(session):
        stop = session.loop.create_future()
        stop.add_done_callback(lambda f: done.put(True))
        session.loop.create_task(_screenshot_then_stop(session, str(path), stop))

    server = ServerThread(main, "tcp", on_session=on_session)
    client = FakeClient(server.url)
    try:
        client.register()
        call = client.expect(messages.INVOKE_CONTROL_METHOD)
        assert call["name"] == "take_screenshot" and call["control_id"] == 1
        assert client.find("Text", value="drawn"), "main ran before the screenshot"
        assert client.model.page.props.get("enable_screenshots") is True
        client.answer(call, result=b"\x89PNG fake")
        assert done.get(timeout=10)
        assert path.read_bytes() == b"\x89PNG fake"
    finally:
        client.close()
        server.stop()


def test_pack_lays_out_the_production_app(tmp_path):
    src = tmp_path / "src"
    (src / "assets").mkdir(parents=True)
    (src / "assets" / "logo.txt").write_text("logo")
    (src / "helpers.py").write_text("GREETING = 'hi'\n")
    (src / "unused.py").write_text("raise SystemExit('never packed')\n")
    (src / "app.py").write_text("import helpers\nimport mivo\nprint(helpers.GREETING)\n")
    fake_exe = tmp_path / "harbolt"
    fake_exe.write_text("#!/bin/sh\n")
    fake_exe.chmod(0o755)
    out = tmp_path / "dist"
    exe = pack(str(src / "app.py"), str(out), harbolt=str(fake_exe), hide_window_on_start=True,
               boot_screen_options={"startup_message": "Hello"})
    assert exe == str(out / "harbolt") and os.access(exe, os.X_OK)
    assert json.loads((out / SETTINGS_FILE).read_text()) == {
        "app_name": "app", "hide_window_on_start": True, "boot_screen_options": {"startup_message": "Hello"}}
    app = out / "app"
    assert (app / "main.pyc").is_file() and (app / "helpers.pyc").is_file()
    assert not (app / "unused.pyc").exists(), "only modules the app imports are packed"
    assert (app / "assets" / "logo.txt").read_text() == "logo"
    package = app / "__pypackages__" / "mivo"
    assert (package / "__init__.py").is_file()
    # Compiled at packing for this interpreter, and nothing compiled that is not packed.
    sources = {p.with_suffix("") for p in package.rglob("*.py")}
    compiled = list(package.rglob("*.pyc"))
    assert {pathlib.Path(importlib.util.cache_from_source(str(p) + ".py")) for p in sources} == set(compiled)


def test_pack_names_the_app_for_its_directories(tmp_path):
    (tmp_path / "notes_app.py").write_text("")
    fake_exe = tmp_path / "harbolt"
    fake_exe.write_text("#!/bin/sh\n")
    fake_exe.chmod(0o755)
    for name, expected in [(None, "notes_app"), ("My Notes", "My Notes")]:
        out = tmp_path / f"out-{expected}"
        pack(str(tmp_path / "notes_app.py"), str(out), harbolt=str(fake_exe), name=name)
        assert json.loads((out / SETTINGS_FILE).read_text())["app_name"] == expected


@pytest.mark.parametrize("options, message", [
    ({"boot_screen_options": {"spinner_sise": 3}}, "unknown boot screen option"),
    ({"boot_screen_options": [1]}, "must be a JSON object"),
    ({"hide_window_on_start": "yes"}, "must be a bool"),
    ({"name": "a/b"}, "cannot name a directory"),
    ({"name": ".."}, "cannot name a directory"),
    ({"name": " "}, "cannot name a directory"),
    ({"name": 7}, "must be a text"),
])
def test_pack_checks_its_options(tmp_path, options, message):
    (tmp_path / "app.py").write_text("")
    with pytest.raises((TypeError, ValueError), match=message):
        pack(str(tmp_path / "app.py"), str(tmp_path / "out"), **options)


def test_a_main_that_raised_saves_no_screenshot_and_fails_the_run(tmp_path, capsys):
    done = queue.Queue()
    path = tmp_path / "shot.png"

    def main(page):
        page.add(mivo.Text("half drawn"))
        raise ValueError("main broke")

    def on_session(session):
        stop = session.loop.create_future()
        stop.add_done_callback(lambda f: done.put(f.result()))
        session.loop.create_task(_screenshot_then_stop(session, str(path), stop))

    server = ServerThread(main, "tcp", on_session=on_session)
    client = FakeClient(server.url)
    try:
        client.register()
        assert done.get(timeout=10) == 1, "the run's result is a failure"
        assert not path.exists()
        assert not [a for a, _ in client.history if a == messages.INVOKE_CONTROL_METHOD], \
            "no screenshot was asked for"
    finally:
        client.close()
        server.stop()
    err = capsys.readouterr().err
    assert "ValueError: main broke" in err and "Traceback" in err
    assert "mivo: no screenshot: the app raised before the screenshot (ValueError: main broke)" in err
    assert "saved the window" not in err


def test_the_icon_table_is_found_beside_the_executable_given_to_run(tmp_path, monkeypatch):
    # `python -m mivo run app.py --harbolt PATH` hands PATH to the app in its run options; the
    # icon constants look beside that executable as they do beside $MIVO_HARBOLT's.
    exe = tmp_path / "build" / "src" / "harbolt"
    exe.parent.mkdir(parents=True)
    exe.write_text("#!/bin/sh\n")
    exe.chmod(0o755)
    table = tmp_path / "build" / "generated" / "icons" / "icons.json"
    table.parent.mkdir(parents=True)
    table.write_text("{}")
    for name in ("MIVO_HARBOLT", "MIVO_ICONS_FILE"):
        monkeypatch.delenv(name, raising=False)
    monkeypatch.setenv("MIVO_RUN_OPTIONS", json.dumps({"harbolt": str(exe)}))
    from mivo import icons

    assert str(table) in icons.icon_data_candidates()
    if not os.path.isfile(icons.icon_data_candidates()[0]):  # no table packed beside the module
        assert icons.find_icon_data() == str(table)
