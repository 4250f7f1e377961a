"""A counter: a text and two buttons made of containers.

    scripts/run.sh examples/counter.py
"""

import mivo


def main(page: mivo.Page):
    page.title = "Counter"
    count = mivo.Text("0", size=40, weight="bold")

    def change(by):
        def handler(e):
            count.value = str(int(count.value) + by)
            count.update()

        return handler

    def button(label, by):
        return mivo.Container(mivo.Text(label, size=20, color="onPrimary"), on_click=change(by), ink=True,
                              bgcolor="primary", padding=12, border_radius=8, tooltip=f"{by:+d}")

    page.add(mivo.Column([count, mivo.Row([button("−", -1), button("+", +1)], alignment="center")],
                         horizontal_alignment="center"))


if __name__ == "__main__":
    mivo.app(main)
