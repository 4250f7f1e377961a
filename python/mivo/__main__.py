"""Command line: ``python -m mivo run app.py`` and ``python -m mivo pack app.py --out DIR``."""

from __future__ import annotations

import argparse
import json
import sys


def _parser() -> argparse.ArgumentParser:
    parser = argparse.ArgumentParser(prog="python -m mivo", description="Run or pack a Mivo app.")
    commands = parser.add_subparsers(dest="command", required=True)

    run = commands.add_parser("run", help="serve an app and open it in a harbolt window (developer mode)",
                              epilog="Arguments after -- are passed to the script.")
    run.add_argument("script", help="the app script (it calls mivo.app(main))")
    transport = run.add_mutually_exclusive_group()
    transport.add_argument("--tcp", dest="transport", action="store_const", const="tcp", help="a TCP port (default)")
    transport.add_argument("--unix", dest="transport", action="store_const", const="unix",
                           help="a Unix-domain socket")
    transport.add_argument("--web-socket", dest="transport", action="store_const", const="web_socket",
                           help="a web socket")
    run.add_argument("--host", default="127.0.0.1", help="address to listen on (default: loopback only)")
    run.add_argument("--port", type=int, default=0, help="port for --tcp and --web-socket (default: any free one)")
    run.add_argument("--path", help="socket path for --unix (default: a new temporary directory)")
    run.add_argument("--no-window", dest="window", action="store_false",
                     help="only serve; start the window yourself with the printed address")
    run.add_argument("--harbolt", help="the harbolt executable")
    run.add_argument("--assets", dest="assets_dir", help="assets directory (default: assets/ beside the script)")
    run.add_argument("--debug", action="store_true", help="the window's diagnostic log on")
    run.add_argument("--forward-output", action="store_true",
                     help="also send print() output to the window, which prints it")
    run.add_argument("--test-driver", action="store_true",
                     help="switch on the window's UI automation driver (the Tester service)")
    run.add_argument("--screenshot", metavar="FILE",
                     help="once the app's main has run, save what the window shows as PNG and stop")

    pack = commands.add_parser("pack", help="write the production layout of an app")
    pack.add_argument("script")
    pack.add_argument("--out", required=True, help="output directory")
    pack.add_argument("--name", help="the app's name, which names its data and cache directories "
                                     "(default: the script's name)")
    pack.add_argument("--harbolt", help="the harbolt executable to ship")
    pack.add_argument("--assets", dest="assets_dir", help="assets directory (default: assets/ beside the script)")
    pack.add_argument("--hide-window-on-start", action="store_true",
                      help="keep the window hidden until the app shows it")
    pack.add_argument("--boot-screen-options", type=json.loads, default=None,
                      help='JSON object, e.g. \'{"startup_message": "Starting..."}\'')
    return parser


def main(argv=None) -> int:
    argv = list(sys.argv[1:] if argv is None else argv)
    # Arguments after "--" belong to the app script (run only).
    script_args = argv[argv.index("--") + 1:] if "--" in argv else []
    argv = argv[:argv.index("--")] if "--" in argv else argv
    args = _parser().parse_args(argv)
    if args.command == "run":
        import os

        if not os.path.isfile(args.script):
            print(f"mivo: {args.script}: no such file", file=sys.stderr)
            return 1

        from .runner import run_script

        assets = args.assets_dir
        if assets is None:
            default = os.path.join(os.path.dirname(os.path.abspath(args.script)), "assets")
            assets = default if os.path.isdir(default) else None
        options = {"transport": args.transport or "tcp", "host": args.host, "port": args.port,
                   "path": args.path, "window": args.window, "harbolt": args.harbolt,
                   "assets_dir": assets, "debug": args.debug, "forward_output": args.forward_output,
                   "screenshot": args.screenshot, "test_driver": args.test_driver}
        return run_script(args.script, options, script_args)
    if args.command == "pack":
        from .packer import pack

        try:
            exe = pack(args.script, args.out, harbolt=args.harbolt, assets_dir=args.assets_dir,
                       hide_window_on_start=args.hide_window_on_start,
                       boot_screen_options=args.boot_screen_options, name=args.name)
        except (OSError, ValueError, TypeError) as e:
            print(f"mivo pack: {e}", file=sys.stderr)
            return 1
        print(f"packed into {args.out}: start it with {exe}")
        return 0
    return 2


if __name__ == "__main__":
    from .runner import LaunchError

    try:
        sys.exit(main())
    except LaunchError as e:
        print(f"mivo: {e}", file=sys.stderr)
        sys.exit(1)
