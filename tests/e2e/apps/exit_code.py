"""Ends the way E2E_EXIT says: "0" returns, a number exits with it, "raise" fails."""

import os
import sys

how = os.environ.get("E2E_EXIT", "0")
print(f"exit app: {how}", flush=True)
if how == "raise":
    raise RuntimeError("the app failed on purpose")
if how != "0":
    sys.exit(int(how))
