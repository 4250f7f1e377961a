"""PyQt6 widgets: N QLabels in a QVBoxLayout, from the first label to the window's first paint."""
import json
import sys
import time

from PyQt6.QtWidgets import QApplication, QLabel, QVBoxLayout, QWidget

from resident import resident_bytes

n = int(sys.argv[1])
app = QApplication(sys.argv)
painted = []


class Window(QWidget):
    def paintEvent(self, event):
        painted.append(time.perf_counter())
        super().paintEvent(event)


window = Window()
window.resize(1280, 720)
app.processEvents()
before = resident_bytes()
t0 = time.perf_counter()
layout = QVBoxLayout(window)
for i in range(n):
    layout.addWidget(QLabel(f"Label number {i}"))
t1 = time.perf_counter()
window.show()
while not painted:
    app.processEvents()
t2 = painted[0]
print(json.dumps({"create": t1 - t0, "frame": t2 - t1, "total": t2 - t0,
                  "resident": resident_bytes() - before}), flush=True)
