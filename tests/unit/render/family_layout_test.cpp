// The family layout: every built-in control type with an element has its element file in its
// family's folder (src/controls/<family>/), and the Python package names the same types as the
// client's table, each typed class in the module of its family (mivo/controls/<family>.py).

#include "render/core_control_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QHash>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Checks that the on-disk layout agrees with the core control table. Each row's element must name
// a known family, and its file (className + ".qml") must sit under src/controls/<family>/ exactly
// when elementFileExists says so. The Python package's CONTROL_TYPES and typed classes must also
// match the table. The first test walks the source tree into a file-name-to-folder multi-hash. The
// second runs python3 with the package on PYTHONPATH and parses the lines it prints. kSourceDir is
// the folder one level above HARBOLT_TEST_DATA_DIR.
const QString kSourceDir = QStringLiteral(HARBOLT_TEST_DATA_DIR "/..");

// The closed list of family names a type may carry, so a new family folder must also be added
// here.
const QSet<QString> &families()
{
    static const QSet<QString> known{
        "layout", "display", "page", "lists", "buttons", "fields", "toggles", "pickers", "dialogs",
        "navigation", "menus", "tables", "gestures", "canvas", "media", "rich"};
    return known;
}

// Every element file of the source tree, by file name → folder (relative to src/).
QMultiHash<QString, QString> elementFiles()
{
    QMultiHash<QString, QString> files;
    const QDir src(kSourceDir + "/src");
    // A std::function lets the lambda call itself; rel is empty for src/ itself and grows as "a/b"
    // with each level down.
    std::function<void(const QString &)> walk = [&](const QString &rel) {
        const QDir dir(src.filePath(rel));
        for (const QFileInfo &f : dir.entryInfoList({"*.qml"}, QDir::Files))
            files.insert(f.fileName(), rel);
        for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            walk(rel.isEmpty() ? sub : rel + "/" + sub);
    };
    walk(QString());
    return files;
}

TEST(FamilyLayout, EveryElementFileSitsInItsFamilyFolder)
{
    const QMultiHash<QString, QString> files = elementFiles();
    int withElement = 0;
    for (const CoreControlRow &row : coreControlTable()) {
        const ElementType &type = *row.element;
        SCOPED_TRACE(row.typeName);
        // ASSERT returns from the whole test, so one row with a null family stops the check of
        // every later row.
        ASSERT_NE(type.family, nullptr);
        EXPECT_TRUE(families().contains(QString::fromUtf8(type.family))) << type.family;
        const QString file = QString::fromUtf8(type.className) + ".qml";
        const QStringList folders = files.values(file);
        // The resource lookup and the source-tree walk must agree on whether this element exists.
        EXPECT_EQ(elementFileExists(type), !folders.isEmpty()) << "the resource and the source tree disagree";
        if (folders.isEmpty())
            continue;
        ++withElement;
        // Comparing with a one-element list also rejects a file found in two folders.
        EXPECT_EQ(folders, QStringList{"controls/" + QString::fromUtf8(type.family)});
    }
    // The layout, display and page families have their elements today.
    EXPECT_GE(withElement, 27);
}

TEST(FamilyLayout, ThePythonPackageNamesTheClientsTypesInTheirFamilyModules)
{
    QProcess python;
    // An immediately called lambda builds the environment so that the package under python/ is the
    // one imported.
    python.setProcessEnvironment([] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PYTHONPATH", kSourceDir + "/python");
        return env;
    }());
    // The script prints one "types" line with the sorted CONTROL_TYPES. It then prints one "class
    // <TYPE> <module>" line for each class defined in a controls module with a string TYPE,
    // skipping canvas shapes.
    python.start("/usr/bin/python3", {"-c", R"(
import inspect, pkgutil, importlib, mivo, mivo.controls
from mivo.controls.canvas import Shape
print("types", " ".join(sorted(mivo.CONTROL_TYPES)))
for info in pkgutil.iter_modules(mivo.controls.__path__):
    module = importlib.import_module("mivo.controls." + info.name)
    for name, cls in inspect.getmembers(module, inspect.isclass):
        # A canvas's shapes ("Text", "Image") are drawn by the canvas, not elements of their own.
        if issubclass(cls, Shape):
            continue
        if cls.__module__ == module.__name__ and isinstance(getattr(cls, "TYPE", None), str):
            print("class", cls.TYPE, info.name)
)"});
    // Allows 30 seconds for the interpreter; a hang or a failed start fails here.
    ASSERT_TRUE(python.waitForFinished(30000));
    // On a non-zero exit, Python's stderr is shown with the failure.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

    QSet<QString> tableTypes;
    QHash<QString, QString> familyOf;
    for (const CoreControlRow &row : coreControlTable()) {
        tableTypes.insert(QString::fromUtf8(row.typeName));
        familyOf.insert(QString::fromUtf8(row.typeName), QString::fromUtf8(row.element->family));
    }
    int classes = 0;
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.value(0) == "types") {
            const QSet<QString> packageTypes(words.begin() + 1, words.end());
            EXPECT_EQ(packageTypes, tableTypes);
        } else if (words.value(0) == "class" && tableTypes.contains(words.value(1))) {
            ++classes;
            EXPECT_EQ(words.value(2), familyOf.value(words.value(1))) << "class of " << words.value(1).toStdString();
        }
    }
    // At least one class line must match, so a script that prints nothing cannot pass.
    EXPECT_GT(classes, 0);
}

} // namespace
