"""A mivo app served over TCP and the real harbolt window (offscreen) asks the device services:
the preferences store keeps values with their kinds from one session of the app to the next
(in the app's data directory under a temporary HOME), the clipboard round-trips text, the
standard directories lie under that HOME, and the status services answer on this machine."""
import textwrap

from harbolt_process import run_automated_app

APP = textwrap.dedent("""
    import json
    import mivo
    from mivo import services as s

    def report(**values):
        print("E2E " + json.dumps(values), flush=True)

    def main(page):
        prefs, paths, clip = s.SharedPreferences(), s.StoragePaths(), s.Clipboard()
        net, battery, share, launcher = s.Connectivity(), s.Battery(), s.Share(), s.UrlLauncher()
        page.add_service(prefs, paths, clip, net, battery, share, launcher)
        page.add(mivo.Text("services"))
        out = {}
        try:
            out["before"] = {k: prefs.get(k) for k in ("count", "ratio", "names", "flag")}
            count = (out["before"]["count"] or 0) + 1
            prefs.set("count", count)
            prefs.set("ratio", 1.0)
            prefs.set("names", ["a", "b"])
            prefs.set("flag", False)
            out["keys"] = sorted(prefs.get_keys(""))
            # The typed class refuses a mixed list before sending; the window refuses it too.
            try:
                prefs.set("bad", ["a", 1])
            except TypeError as e:
                out["bad_local"] = str(e)
            try:
                prefs.invoke_method("set", {"key": "bad", "value": ["a", 1]})
            except mivo.MivoError as e:
                out["bad"] = str(e)
            out["bad_stored"] = prefs.contains_key("bad")
            clip.set("from the app")
            out["clipboard"] = clip.get()
            out["log"] = paths.get_console_log_filename()
            out["support"] = paths.get_application_support_directory()
            out["library"] = paths.get_library_directory()
            out["net"] = net.get_connectivity()
            out["battery_state"] = battery.get_battery_state()
            out["share"] = share.share_text("hello").status
            out["in_app"] = launcher.supports_launch_mode("inAppWebView")
            error = None
        except Exception as e:
            error = repr(e)
        report(event="done", error=error, **out)

    if __name__ == "__main__":
        mivo.app(main)
""")


def test_device_services_answer_and_preferences_outlive_the_session(tmp_path):
    first = run_automated_app(APP, tmp_path)
    assert first["error"] is None, first["error"]
    assert first["before"] == {"count": None, "ratio": None, "names": None, "flag": None}
    assert first["keys"] == ["count", "flag", "names", "ratio"]
    assert "list of str" in first["bad_local"]
    assert "Unsupported SharedPreferences value type" in first["bad"]
    assert first["bad_stored"] is False
    assert first["clipboard"] == "from the app"
    assert first["log"].startswith(str(tmp_path)) and first["log"].endswith("console.log")
    assert first["support"].startswith(str(tmp_path))
    assert first["library"] is None
    assert first["net"] and set(first["net"]) <= {"bluetooth", "wifi", "ethernet", "mobile", "none", "vpn",
                                                  "other", "satellite"}
    assert first["battery_state"] in {"full", "charging", "connectedNotCharging", "discharging", "unknown"}
    assert first["share"] == "unavailable"
    assert first["in_app"] is False

    # A second session of the same app reads what the first stored, kinds and all.
    second = run_automated_app(APP, tmp_path)
    assert second["error"] is None, second["error"]
    assert second["before"] == {"count": 1, "ratio": 1.0, "names": ["a", "b"], "flag": False}
    assert isinstance(second["before"]["ratio"], float)
