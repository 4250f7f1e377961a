#pragma once

// harbolt as a Python interpreter. The embedded program's `sys.executable` is this executable, so
// `subprocess.run([sys.executable, "-c", ...])`, `multiprocessing` (spawn and forkserver start their
// workers as `<executable> -B -s -c "from multiprocessing.spawn import spawn_main; ..."
// --multiprocessing-fork`) and its resource tracker start harbolt with an interpreter's command
// line. Such a start runs that command line on the embedded interpreter, without a window, and
// ends with the interpreter's exit status.

#include <QStringList>

// True when `args` (the command line without the program name) is an interpreter's: it starts
// with an option of the interpreter ("-c", "-m", "-", flags such as "-B", "-s", "-E", "-I", "-u",
// "-O", "-X", "-W", "--version", ...) or with the path of a Python file (".py", ".pyc", ".pyw",
// ".pyz"). Everything else, "--debug" and page addresses included, starts the window.
bool isPythonCommandLine(const QStringList &args);

// Runs the command line like the interpreter's own `main` and returns its exit status. Call before
// any Qt application object exists.
int runPythonCommandLine(int argc, char *argv[]);
