"""Tkinter: N labels packed in a frame, from the first label to the drawn window."""
import json
import sys
import time
import tkinter

from resident import resident_bytes

n = int(sys.argv[1])
root = tkinter.Tk()
root.geometry("1280x720")
frame = tkinter.Frame(root)
frame.pack(fill="both", expand=True)
root.update()
before = resident_bytes()
t0 = time.perf_counter()
for i in range(n):
    tkinter.Label(frame, text=f"Label number {i}").pack(anchor="w")
t1 = time.perf_counter()
root.update_idletasks()  # geometry and drawing, which Tk runs when idle
root.update()
t2 = time.perf_counter()
print(json.dumps({"create": t1 - t0, "frame": t2 - t1, "total": t2 - t0,
                  "resident": resident_bytes() - before}), flush=True)
