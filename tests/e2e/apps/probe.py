"""The app the end-to-end tests drive. It reports what it sees as lines "E2E <json>" on its
standard output and exercises the session: patches, method calls and console output."""

import asyncio
import json
import os
import sys

import mivo


def report(**values):
    print("E2E " + json.dumps(values), flush=True)


async def outcome(control, method):
    try:
        # The session's own call: invoke_method() refuses controls that left the page.
        return {"result": await control.session.call_method_async(control, method, {"x": 1}, 1)}
    except mivo.MethodCallError as e:
        return {"error": e.message}


async def main(page):
    report(event="session", width=page.width, height=page.height, platform=page.platform, route=page.route,
           argv=sys.argv, cwd=os.getcwd(),
           env={k: os.environ.get(k) for k in ("MIVO_APP_STORAGE_DATA", "MIVO_APP_STORAGE_CACHE",
                                               "MIVO_APP_STORAGE_TEMP", "MIVO_APP_CONSOLE", "MIVO_PLATFORM",
                                               "MIVO_ASSETS_DIR")})
    kept, dropped = mivo.Text("kept"), mivo.Text("dropped")
    column = mivo.Column([kept, dropped])
    page.add(column)
    column.controls.remove(dropped)
    column.update()
    # The client answers for controls it has (the page's element refuses unknown names; a text
    # takes no calls) and for ones it does not have differently: so the answers tell whether the
    # patches arrived.
    answers = await asyncio.gather(outcome(page, "no_such_method"), outcome(kept, "no_such_method"))
    # The window lets go of a removed control once the event that removed it is done; by the time
    # the calls above are answered, it has.
    answers.append(await outcome(dropped, "no_such_method"))
    report(event="methods", page=answers[0], kept=answers[1], dropped=answers[2], kept_id=kept.id,
           dropped_id=dropped.id)
    # A method the client's window service answers, and an event round trip through the window:
    # the new width reaches the window, whose page reports the new size back as "resize".
    ready = await outcome(page.window, "wait_until_ready_to_show")
    resized = asyncio.get_running_loop().create_future()

    target = 900.0 if page.width != 900 else 1000.0  # a window left by an earlier session may be 900

    async def on_resize(e):
        if e.width == target and not resized.done():
            resized.set_result((e.width, e.height, page.width))

    page.on_resize = on_resize
    page.window.width = target
    page.update()
    width, height, merged = await asyncio.wait_for(resized, 10)
    report(event="window", ready=ready, target=target, width=width, height=height, merged_width=merged)
    page.session.send_output("python says hello\n")
    page.session.send_output("python says oops\n", is_stderr=True)
    report(event="done")


if __name__ == "__main__":
    mivo.app(main)
