// Python.h first: it must precede every Qt and standard header.
#include <Python.h>

#include "app/python_command_line.h"

#include "app/lumo_bridge_module.h"

namespace {

// Single-letter options that take no value and may be grouped ("-Bs").
const QLatin1String kFlagLetters("bBdEhiIOPqRsSuvVx?");
// Options whose value follows, attached ("-cprint(1)") or as the next argument.
const QLatin1String kValueLetters("cmWX");

bool isLongInterpreterOption(const QString &arg)
{
    for (const char *option : {"--version", "--help", "--help-env", "--help-xoptions", "--help-all"})
        if (arg == QLatin1String(option))
            return true;
    return arg == QLatin1String("--check-hash-based-pycs") || arg.startsWith(QLatin1String("--check-hash-based-pycs="));
}

} // namespace

bool isPythonCommandLine(const QStringList &args)
{
    if (args.isEmpty())
        return false;
    const QString &first = args.first();
    if (first == QLatin1String("-"))
        return true; // the program comes from standard input
    if (first.startsWith(QLatin1String("--")))
        return isLongInterpreterOption(first);
    if (first.startsWith(QLatin1Char('-'))) {
        // Qt's own options ("-platform", "-reverse", ...) are no group of interpreter letters;
        // "-qmljsdebugger=..." would read as "-q -m ...", so it is named.
        if (first.startsWith(QLatin1String("-qmljsdebugger")))
            return false;
        for (qsizetype i = 1; i < first.size(); ++i) {
            const QChar c = first[i];
            if (kValueLetters.contains(c))
                return true; // the rest is the option's value
            if (!kFlagLetters.contains(c))
                return false;
        }
        return first.size() > 1;
    }
    for (const char *suffix : {".py", ".pyc", ".pyw", ".pyz"})
        if (first.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

int runPythonCommandLine(int argc, char *argv[])
{
    // Code that imports the host's module at the top still imports; with no window there is no
    // bridge, so its sends report false.
    lumo_bridge::registerBuiltinModule();
    return Py_BytesMain(argc, argv);
}
