"""A reorderable list reordered through the window's UI automation: the drags reach the list, the
events carry the indices, and the handler's move of the controls keeps the order the user made."""

import os

from conftest import APPS, python


def test_drags_reorder_the_list_and_the_handler_applies_the_move(spawn, env, harbolt):
    server = spawn([python(), "-m", "mivo", "run", os.path.join(APPS, "reorder.py"), "--tcp", "--no-window"], env)
    url = server.wait_line(r"^mivo: serving at (\S+)$", stream="stderr").group(1)
    spawn([harbolt, url], dict(env, HARBOLT_TEST_DRIVER="1"))
    defaults = server.report("defaults", timeout=60)
    assert defaults["order"] == ["two", "one", "three"], "the default handle's drag moved the first row"
    handled = server.report("handled", timeout=60)
    # Handlers run side by side, so their order is not the events' order.
    assert sorted(handled["events"]) == [["end", 3], ["reorder", 0, 2], ["start", 0]]
    assert handled["order"] == ["beta", "gamma", "alpha", "delta"]
