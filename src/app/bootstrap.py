# Runs in the embedded interpreter before the app. The host replaces the four placeholders below
# (the names in braces) with JSON literals.
import os

os.environ["CRYPTOGRAPHY_OPENSSL_NO_LEGACY"] = "1"
os.environ["OPENBLAS_NUM_THREADS"] = "1"

import ctypes
import ctypes.util
import importlib.machinery
import importlib.util
import io
import sys
import traceback

_out_log_filename = {outLogFilename}
_module_name = {module_name}
_argv = {argv}
_host_executable = {host_executable}


# ---- native library lookup ---------------------------------------------------------------------

def _library_candidates(name):
    if os.path.exists(name):
        return [name]
    candidates = []
    if sys.platform == "ios":
        base = os.path.dirname(sys.executable)
        candidates += [os.path.join(base, "Frameworks", f"{name}.framework", name),
                       os.path.join(base, "Frameworks", f"lib{name}.framework", f"lib{name}")]
    android_dir = os.environ.get("ANDROID_NATIVE_LIBRARY_DIR")
    if android_dir:
        candidates += [os.path.join(android_dir, f"lib{name}.so"), os.path.join(android_dir, f"{name}.so"),
                       os.path.join(android_dir, name)]
    return [c for c in candidates if os.path.exists(c)]


_original_find_library = ctypes.util.find_library


def _find_library(name):
    found = _library_candidates(name)
    return found[0] if found else _original_find_library(name)


ctypes.util.find_library = _find_library

_original_load_library = ctypes.LibraryLoader.LoadLibrary


def _load_library(self, name):
    found = _library_candidates(name) if name else []
    return _original_load_library(self, found[0] if found else name)


ctypes.LibraryLoader.LoadLibrary = _load_library


# ---- console log and tee writers ---------------------------------------------------------------

_log_file = open(_out_log_filename, "w", buffering=1, encoding="utf-8", errors="backslashreplace")


class _TeeWriter(io.TextIOBase):
    """Writes everything to the log file; the previous stream gets whole, non-empty lines only."""

    def __init__(self, previous, log_file):
        self._previous = previous
        self._log = log_file
        self._pending = ""

    @property
    def encoding(self):
        return "utf-8"

    @property
    def errors(self):
        return "backslashreplace"

    def writable(self):
        return True

    def isatty(self):
        return False

    def fileno(self):
        return self._log.fileno()

    def write(self, text):
        if not isinstance(text, str):
            text = str(text)
        try:
            self._log.write(text)
        except ValueError:  # the log is closed once the program has exited
            pass
        self._pending += text
        *lines, self._pending = self._pending.split("\n")
        for line in lines:
            self._forward(line)
        return len(text)

    def flush(self):
        try:
            self._log.flush()
        except ValueError:
            pass
        if self._pending:
            self._forward(self._pending)
            self._pending = ""
        try:
            if self._previous is not None:
                self._previous.flush()
        except Exception:
            pass

    @property
    def buffer(self):
        return _TeeBuffer(self)

    def _forward(self, line):
        if not line or self._previous is None:
            return
        try:
            self._previous.write(line + "\n")
        except Exception:
            pass


class _TeeBuffer(io.RawIOBase):
    """The binary side of a tee writer: bytes are decoded (bad sequences as escapes) and written."""

    def __init__(self, text):
        self._text = text

    def writable(self):
        return True

    def write(self, data):
        self._text.write(bytes(data).decode("utf-8", "backslashreplace"))
        return len(data)

    def flush(self):
        self._text.flush()


sys.stdout = _TeeWriter(sys.stdout, _log_file)
sys.stderr = _TeeWriter(sys.stderr, _log_file)


# ---- exit transport ----------------------------------------------------------------------------

import lumo_bridge

_exit_port = [int(os.environ.get("MIVO_LUMO_BRIDGE_EXIT_PORT", "0"))]


def _exit_text(code):
    # Python's own rule: None is success, an integer is the status, anything else is printed and
    # counts as a failure.
    if code is None:
        return "0"
    if isinstance(code, bool) or not isinstance(code, int):
        try:
            print(code, file=sys.stderr)
        except Exception:
            pass
        return "1"
    return str(code)


def mivo_exit(code=0):
    try:
        for stream in (sys.stdout, sys.stderr):
            try:
                stream.flush()
            except Exception:
                pass
        lumo_bridge.send_bytes(_exit_port[0], _exit_text(code).encode("utf-8"))
    finally:
        try:
            _log_file.close()
        except Exception:
            pass


sys.exit = mivo_exit

if hasattr(lumo_bridge, "add_session_restart_handler"):
    def _on_session_restart(ports):
        if "exit" in ports:
            _exit_port[0] = ports["exit"]

    lumo_bridge.add_session_restart_handler(_on_session_restart)


# ---- main --------------------------------------------------------------------------------------

def _run_module_as_main(mod_name):
    module_spec = importlib.util.find_spec(mod_name)
    if module_spec is None:
        raise ImportError("module %r not found" % mod_name)
    if module_spec.submodule_search_locations is not None:
        main_name = mod_name + ".__main__"
        module_spec = importlib.util.find_spec(main_name)
        if module_spec is None:
            raise ImportError("%r is a package and cannot be directly executed: no %r module" % (mod_name, main_name))
    loader = module_spec.loader
    if loader is None or not hasattr(loader, "get_code"):
        raise ImportError("module %r cannot be executed" % mod_name)
    code = loader.get_code(module_spec.name)
    if code is None:
        raise ImportError("module %r has no executable Python code" % mod_name)
    import builtins
    main_module = type(sys)("__main__")
    main_module.__spec__ = module_spec
    main_module.__file__ = module_spec.origin
    main_module.__cached__ = module_spec.cached
    main_module.__loader__ = loader
    main_module.__package__ = module_spec.parent
    main_module.__builtins__ = builtins
    sys.modules["__main__"] = main_module
    sys.modules["__mp_main__"] = main_module
    os.environ.pop("PYTHONINSPECT", None)
    exec(code, main_module.__dict__)


_exit_code = 0
try:
    import certifi

    os.environ["REQUESTS_CA_BUNDLE"] = certifi.where()
    os.environ["SSL_CERT_FILE"] = certifi.where()
    if os.environ.get("MIVO_PLATFORM") == "android":
        import ssl

        def _create_https_context(*args, **kwargs):
            return ssl.create_default_context(cafile=certifi.where())

        ssl._create_default_https_context = _create_https_context
    sys.argv = _argv
    if _host_executable:
        sys.executable = _host_executable
        sys._base_executable = _host_executable
    _run_module_as_main(_module_name)
except SystemExit as e:
    # raise SystemExit / exit() / quit(): the program's own exit status.
    _exit_code = e.code
except BaseException:
    traceback.print_exc()
    _exit_code = 100
finally:
    mivo_exit(_exit_code)
