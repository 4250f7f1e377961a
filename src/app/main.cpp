#include <QCoreApplication>
#include <QTextStream>

// The window and the start-up sequence come with the application shell; until then the
// executable only says what it is.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("harbolt"));
    QTextStream(stdout) << "harbolt " << HARBOLT_VERSION << ": the window arrives with the application shell\n";
    return 0;
}
