// A second process for the preferences store tests: writes `count` values under
// "<prefix><i>" (the integer i, or the text "v<i>" for odd i) into the store file, one `set` at a
// time, and prints each i once its `set` has returned.

#include "services/preferences_store.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: preferences_writer <store file> <key prefix> <count>\n");
        return 2;
    }
    PreferencesStore store(QString::fromLocal8Bit(argv[1]));
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        const Value value = i % 2 ? Value(QStringLiteral("v%1").arg(i)) : Value(i);
        if (!store.set(prefix + QString::number(i), value))
            return 1;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
