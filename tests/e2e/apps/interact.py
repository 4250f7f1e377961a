"""An app the end-to-end tests drive like a user, through the window's UI automation: a tap on a
Container runs its handler, whose update shows a new text; a tap on a text span sends the span's
"click". It reports what happened as lines "E2E <json>"."""

import json

import mivo
from mivo.testing import UiTester


def report(**values):
    print("E2E " + json.dumps(values), flush=True)


def main(page):
    counter = mivo.Text("Clicked 0 times")
    status = mivo.Text("No span clicked")
    spans = []

    def clicked(e):
        clicked.count += 1
        counter.value = f"Clicked {clicked.count} times"
        counter.update()

    clicked.count = 0

    def span_clicked(e):
        spans.append(e.control.text)
        status.value = f"Span clicked: {e.control.text}"
        status.update()

    page.add(
        mivo.Container(counter, padding=12, bgcolor="primaryContainer", on_click=clicked),
        mivo.Text(spans=[mivo.TextSpan("the link", on_click=span_clicked)]),
        status,
    )
    ui = UiTester(page)
    ui.tap(text="Clicked 0 times")
    ui.wait_for(text="Clicked 1 times")
    ui.tap(text="Clicked 1 times")
    ui.wait_for(text="Clicked 2 times")
    ui.tap(text="the link")
    ui.wait_for(text="Span clicked: the link")
    png = ui.screenshot()
    report(event="done", clicks=clicked.count, spans=spans, png_signature=png[:8].hex(), png_size=len(png))


if __name__ == "__main__":
    mivo.app(main)
